# Start-up reaches the intro; the Strategic Map outside order entry shows the warning and
# changes nothing; the about box and the help open and close.
source "$(dirname "$0")/lib.sh" "$1"
vm_run startup <<'S'
wait 200
shot intro.png
dump d_intro.txt
menu Reports "Strategic Map"
shot warning.png
button OK
dump d_after_warning.txt
menu Help About
shot about.png
button OK
menu Help Help
shot help.png
button Next
shot help2.png
button Contents
shot help3.png
button OK
dump d_end.txt
key ctrl+n
dump d_ctrl_n.txt
menu File Exit
S
expect_rc 0 startup
expect d_intro.txt st "1"
expect d_intro.txt flags "0 0 0 0"
expect d_after_warning.txt st "1"
cmp -s d_intro.txt d_after_warning.txt || fail "the warning changed the state"
expect d_end.txt st "1"
expect d_ctrl_n.txt st "8"
for f in intro warning about help help2 help3; do [ -s $f.png ] || fail "no screenshot $f.png"; done
grep -q '^init:ring: even->dmax=21, odd->dmax=21$' log || fail "no ring trace at start-up"

# A seed that is no number refuses to start rather than replay the game of seed 0.
vm_run badseed --seed 12x <<'S'
quit
S
expect_rc 2 badseed
grep -q "seed wants a number, not '12x'" badseed.out || fail "no word on the bad seed"
finish
