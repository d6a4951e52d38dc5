# The turn caption fits its box at turn 10 and at the largest turn a scenario may end on:
# no white of the caption below its line or beside the box. The first view of The Amber
# Coast is anchored on a US unit.
source "$(dirname "$0")/lib.sh" "$1"
# The orders fixture as the first scenarios, at turn 10, at turn 998 and at turn 999 of
# 999, where the game ends at once with the caption still up.
sed 's/^10:14:1:5:0:0:fixture:h$/10:14:10:999:0:0:fixture:h/' "$VM_DATA/orders.map" > tutor1.map
sed 's/^10:14:1:5:0:0:fixture:h$/10:14:998:999:0:0:fixture:h/' "$VM_DATA/orders.map" > first.map
sed 's/^10:14:1:5:0:0:fixture:h$/10:14:999:999:0:0:fixture:h/' "$VM_DATA/orders.map" > tutor2.map
grep -q '^10:14:10:999:' tutor1.map || fail "the fixture's PARMS line changed"
vm_run caption <<'S'
menu File "New Game"
click 52 568
button START
shot us10.png
wait 500
button "END TURN"
shot sov10.png
menu File "New Game"
click 47 148
button START
wait 500
button "END TURN"
shot sov998.png
menu File "New Game"
click 47 178
button START
shot us999.png
dump d999.txt
S
expect_rc 0 caption
expect d999.txt turn "999 999"
for s in us10 sov10 sov998 us999; do
    [ "$(pixels $s.png 10 30 240 48 ffffff)" -gt 200 ] || fail "$s: no caption"
    [ "$(pixels $s.png 10 80 240 40 ffffff)" = 0 ] || fail "$s: the caption wraps below its line"
    [ "$(pixels $s.png 0 30 10 80 ffffff)" = 0 ] || fail "$s: the caption runs out of its box"
    [ "$(pixels $s.png 250 30 10 80 ffffff)" = 0 ] || fail "$s: the caption runs out of its box"
done

# The Amber Coast (the eighth scenario): the computer plays the Soviet side.
vm_run amber <<S
menu File "New Game"
click 47 $(scn_radio_y 7)
button START
dump d_amber.txt
S
expect_rc 0 amber
read -r ar ac _ _ <<< "$(rec d_amber.txt view)"
read -r _ _ _ _ unid _ <<< "$(rec d_amber.txt "hex $ar $ac")"
[ "$unid" -gt 0 ] || fail "the first view of The Amber Coast is anchored on an empty hex ($ar,$ac)"
read -r _ side type _ <<< "$(rec d_amber.txt "unit $unid")"
[ "$side" = u ] && [ "$type" != 8 ] || fail "the first view is anchored on unit $unid of side $side type $type"
finish
