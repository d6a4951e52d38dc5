# New Game, a scenario radio button, the computer boxes and START: compside, ai and the
# reinforcement draw with --seed; END TURN walks the phases 3, 4, 6, 2 and raises the turn.
# With both boxes ticked the computer plays both sides and each phase waits for END TURN;
# with the Soviet box alone the computer's phase ends by itself, at high intelligence and
# at expert.
source "$(dirname "$0")/lib.sh" "$1"
cp "$VM_DATA/rein.map" test.map
vm_run newgame --seed 7 <<S
menu File "New Game"
shot scenario.png
dump d_scn.txt
click 47 $(scn_radio_y 8)
click 52 538
click 49 669
shot scenario_choices.png
button START
dump d_start.txt
wait 60000
shot orders.png
menu Reports "Strategic Map"
shot smap.png
button OK
wait 500
button "END TURN"
wait 60000
dump d_sov.txt
wait 500
button "END TURN"
wait 60000
dump d_turn2.txt
S
expect_rc 0 newgame
expect d_scn.txt st "8"
expect d_start.txt st "3"
expect d_start.txt turn "1 20"
expect d_start.txt side "u b m"
expect d_start.txt flags "0 0 0 0"
# The draws worked out by hand for seed 7 (see the unit test of the draw).
diff <(grep '^rein ' d_start.txt) - <<'R' || fail "reinforcement draw"
rein u 5 5 100 1 1 1
rein s -1 -1 50 2 2 1
rein u 3 3 30 1 2 1
rein s 1 1 100 2 1 1
rein u -1 -1 0 1 3 1
rein s 3 3 100 2 3 1
rein u 7 7 75 1 0 2
R
expect d_sov.txt st "4"
expect d_sov.txt side "s b m"
expect d_turn2.txt st "3"
expect d_turn2.txt turn "2 20"
# The group due on turn 1 arrived at the Soviet orders.
grep -q '^rein s -1 -1 100 2 1 0' d_sov.txt || fail "the turn 1 group did not arrive"
# The walk 3, 4, 6, 2, 3 in the trace.
grep -q 'eturn_create:1: save_flg= 0' log || fail "no end of turn in the trace"

vm_run computer_sov <<'S'
menu File "New Game"
button START
dump d_us.txt
wait 500
button "END TURN"
wait 60000
dump d_next.txt
S
expect_rc 0 computer_sov
expect d_us.txt side "u s h"
expect d_next.txt st "3"
[ "$(rec d_next.txt turn | cut -d' ' -f1)" = 2 ] || fail "the computer's phase did not end by itself"

# The third choice under "AI Intelligence": the expert plays the Soviet side.
vm_run computer_expert <<'S'
menu File "New Game"
click 167 699
shot scenario_expert.png
button START
dump d_expert.txt
wait 500
button "END TURN"
wait 60000
dump d_expert_next.txt
S
expect_rc 0 computer_expert
expect d_expert.txt side "u s e"
expect d_expert_next.txt st "3"
[ "$(rec d_expert_next.txt turn | cut -d' ' -f1)" = 2 ] || fail "the expert's phase did not end by itself"
finish
