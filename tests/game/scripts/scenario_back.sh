# The scenario screen: a click on a scenario's name selects it; the choices stay for the
# screen's next showing in the same run; opened from a game in progress, "Back" and
# Escape return to that game untouched, and from the title there is no "Back".
source "$(dirname "$0")/lib.sh" "$1"
# A name click in the middle of "Fire and Assault", the third scenario; US box, Medium.
vm_run choices <<S
menu File "New Game"
click 150 $(scn_radio_y 2)
click 52 538
click 49 669
button START
dump d_first.txt
menu File "New Game"
button START
dump d_again.txt
S
expect_rc 0 choices
expect d_first.txt board "12 18 0"
expect d_first.txt side "u b m"
expect d_again.txt board "12 18 0"
expect d_again.txt side "u b m"

# Persons on both sides; an order given, then New Game and back, by Escape and by Back.
vm_run back <<S
menu File "New Game"
click 52 568
button START
wait 500
click 500 400 right
dump d_before.txt
menu File "New Game"
dump d_scn.txt
key escape
dump d_escape.txt
menu File "New Game"
button Back
dump d_back.txt
wait 500
button "END TURN"
dump d_sov.txt
S
expect_rc 0 back
expect d_scn.txt st "8"
for d in d_escape.txt d_back.txt; do
    expect $d st "3"
    same_game d_before.txt $d
    expect $d view "$(rec d_before.txt view)"
done
expect d_sov.txt st "4"

vm_run noback <<'S'
menu File "New Game"
button Back
S
expect_rc 3 noback
finish
