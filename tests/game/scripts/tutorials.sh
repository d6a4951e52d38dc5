# The tutorials do what their signposts say: sign #1 opens from the first view of
# "tutor1.map", and in "tutor2.map" the battery in the open bombards the crossroads
# garrison, after which the tank on the farmland moves up and beats it in an assault.
# The clicks are the hexes' places in the view, worked out from the grid geometry.
set -u
. "$(dirname "$0")/../../support/rundir.sh" "$1" tutorials
run() {
    local rc=0
    timeout 120 ./vestmark --headless --seed 5 --script "$1.vms" > "$1.out" 2>&1 || rc=$?
    [ "$rc" = 0 ] || { fail "$1: exit status $rc"; cat "$1.out" >&2; }
}

# Sign #1 stands at 2,3, on screen at (660, 368) while the view starts on the first US unit,
# the tank at 2,2.
cat > tutor1.vms <<'S'
menu File "New Game"
click 47 118
button START
dump before.txt
click 660 368
button OK
dump after.txt
S
run tutor1
[ "$(rec before.txt flags)" = "0 0 0 0" ] || fail "tutor1: a sign counts as opened at the start"
[ "$(rec after.txt flags)" = "0 0 0 501" ] || fail "tutor1: sign #1 did not open ('$(rec after.txt flags)')"

# Battery 2 at 4,5; the garrison 20 at 6,10; tank 4 at 5,7 moves to 5,9 beside it. The view
# starts on the HQ at 5,3; each click waits out the double-click time of the one before,
# which moved the view.
cat > tutor2.vms <<'S'
menu File "New Game"
click 47 178
button START
click 685 331
wait 500
click 960 321
dump bombarded.txt
wait 500
click 410 442
wait 500
click 735 357
dump assaulted.txt
S
run tutor2
# A unit record: id side type r c sp ef cmove smove mmove barrage facing mode range.
read -r _ _ _ r c sp ef _ _ _ bar _ _ _ <<< "$(rec bombarded.txt 'unit 20')"
[ "$sp $ef $bar" = "7 3 1" ] || fail "tutor2: bombarded garrison has sp ef bar '$sp $ef $bar'"
read -r _ _ _ r c sp _ _ _ _ _ _ mode _ <<< "$(rec assaulted.txt 'unit 4')"
[ "$r $c $mode" = "5 9 f" ] || fail "tutor2: the tank is at $r,$c in mode $mode after its move"
read -r _ _ _ r c sp _ <<< "$(rec assaulted.txt 'unit 20')"
[ "$sp" -le 4 ] || fail "tutor2: the garrison kept strength $sp after bombardment and assault"

finish "the tutorials' first steps work as their signs say"
