# "Let the Computer Finish" plays the side's orders as the computer's own turn plays them
# from the same position and seed, at every intelligence, and stops before END TURN; a
# hint asked first (menu and key) changes neither the dump nor the random draws after it.
source "$(dirname "$0")/lib.sh" "$1"
for scn in 3 4; do
    for ai in m h e; do
        level=""
        [ "$ai" = m ] && level="click 49 669"
        [ "$ai" = e ] && level="click 167 699"
        # The scenario's own boxes: the Soviet side the computer's. Ticking US gives it both.
        vm_run own_$scn$ai --seed 11 <<S
menu File "New Game"
click 47 $(scn_radio_y $scn)
click 52 538
$level
button START
wait 120000
dump own.txt
S
        expect_rc 0 own_$scn$ai
        vm_run fin_$scn$ai --seed 11 <<S
menu File "New Game"
click 47 $(scn_radio_y $scn)
click 52 568
$level
button START
dump h0.txt
menu Orders Hint
key h
shot hint_$scn$ai.png
dump h1.txt
key f
wait 120000
dump fin.txt
shot fin_$scn$ai.png
key ctrl+e
dump next.txt
S
        expect_rc 0 fin_$scn$ai
        expect h0.txt side "u 0 $ai"
        cmp -s h0.txt h1.txt || fail "scenario $scn, $ai: the hint changed the dump"
        expect own.txt side "u b $ai"
        expect fin.txt st "3"
        diff <(grep -v '^side ' own.txt) <(grep -v '^side ' fin.txt) > /dev/null ||
            fail "scenario $scn, $ai: the finished orders differ from the computer's own"
        cmp -s h0.txt fin.txt && fail "scenario $scn, $ai: the computer gave no order"
        expect next.txt st "4"
    done
done
finish
