# The scenario screen from the keyboard: the arrows choose the scenario as its button does
# and Enter presses START; F1 opens the help over any screen, Escape closes it; Ctrl+E is
# END TURN (once Escape has closed the strategic map, and half a second into the orders);
# Ctrl+Q ends the program at once; Enter presses OK at the end of a turn.
source "$(dirname "$0")/lib.sh" "$1"
vm_run clicks --seed 3 <<S
menu File "New Game"
click 47 $(scn_radio_y 2)
button START
dump clicks.txt
S
expect_rc 0 clicks
vm_run keys --seed 3 <<S
menu File "New Game"
key down
key down
key down
key up
key f1
# Only the help window has it: the script ends with status 3 without one.
button Contents
shot help.png
key escape
key enter
dump keys.txt
menu Reports "Strategic Map"
key escape
wait 500
key ctrl+e
dump sov.txt
key ctrl+q
dump never.txt
S
expect_rc 0 keys
cmp -s clicks.txt keys.txt || fail "the keys chose another game than the clicks"
expect keys.txt st "3"
expect sov.txt st "4"
[ -e never.txt ] && fail "Ctrl+Q did not end the program"

# A save due holds the end of turn on its OK, which Enter presses.
vm_run save --seed 3 <<S
menu File "New Game"
click 52 568
key enter
menu File "Save Game"
wait 500
key ctrl+e
wait 500
key ctrl+e
dump saved.txt
key enter
dump next.txt
S
expect_rc 0 save
expect saved.txt st "6"
expect next.txt st "3"
finish
