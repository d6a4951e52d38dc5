# A scenario that cannot be set up shows both error boxes and the scenario screen stays;
# another scenario then starts as usual.
source "$(dirname "$0")/lib.sh" "$1"
sed '/^UNIT/,$d' "$VM_DATA/vic_total.map" > tutor1.map
cp "$VM_DATA/vic_minor.map" tutor2.map
vm_run scnfail <<S
menu File "New Game"
dump d_scn.txt
button START
shot scn_corrupt.png
button Okay
shot scn_failed.png
button Okay
dump d_stays.txt
click 47 $(scn_radio_y 2)
button START
dump d_started.txt
S
expect_rc 0 scnfail
expect d_scn.txt st "8"
expect d_stays.txt st "8"
expect d_started.txt st "3"
expect d_started.txt turn "1 2"
grep -q 'read_scnfile(tutor1.map) returned -33' log || fail "no failed read of tutor1.map in the trace"
finish
