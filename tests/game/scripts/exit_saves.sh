# Every way of leaving a game writes it to exit.sav, which "Continue" goes on from: File >
# Exit, closing the window, SIGTERM and the end of the input. The title screen offers
# "Continue" only while there is something to go on from.
source "$(dirname "$0")/lib.sh" "$1"
cp "$VM_DATA/orders.map" tutor1.map
# Without a save the title screen has no "Continue" button.
vm_run fresh <<'S'
button Continue
S
expect_rc 3 fresh
[ ! -e exit.sav ] || fail "exit.sav written without a game"

for how in exit quit; do
    rm -f exit.sav exit.turns
    case "$how" in
        exit) last='menu File Exit' ;;
        quit) last='quit' ;;
    esac
    vm_run "$how" <<S
menu File "New Game"
click 52 568
button START
wait 500
button "END TURN"
dump d_$how.txt
$last
S
    expect_rc 0 "$how"
    [ -f exit.sav ] || fail "$how: no exit.sav"
    vm_run "cont_$how" <<'S'
button Continue
dump d_cont.txt
S
    expect_rc 0 "cont_$how"
    cmp -s "d_$how.txt" d_cont.txt || fail "$how: Continue does not go on from the game left"
done

# SIGTERM while the program waits on a pipe: it ends as if its window were closed.
rm -f exit.sav exit.turns
mkfifo at_turn hold
cat > term.vms <<'S'
menu File "New Game"
click 52 568
button START
wait 500
button "END TURN"
wait 500
button "END TURN"
dump at_turn
dump hold
dump d_never.txt
S
# timeout passes the signal on to the game.
( timeout 120 ./vestmark --headless --script term.vms > term.out 2>&1 & echo $! > term.pid; wait $! ) &
timeout 60 cat at_turn > d_term.txt
kill -TERM "$(cat term.pid)"
timeout 60 cat hold > /dev/null
wait
[ -f exit.sav ] || fail "SIGTERM: no exit.sav"
[ ! -e d_never.txt ] || fail "SIGTERM: the script went on"
vm_run cont_term <<'S'
menu File Continue
dump d_cont.txt
S
cmp -s d_term.txt d_cont.txt || fail "SIGTERM: Continue does not go on from the game left"
expect d_cont.txt st "3"
expect d_cont.txt turn "2 5"

# Without exit.sav the newest autosave is continued; with neither, File > Continue says so.
rm -f exit.sav exit.turns
vm_run cont_auto <<'S'
button Continue
dump d_auto.txt
S
expect_rc 0 cont_auto
expect d_auto.txt st "3"
expect d_auto.txt turn "2 5"
rm -f exit.sav exit.turns autosave*.sav autosave*.turns
vm_run none <<'S'
menu File Continue
button Okay
dump d_none.txt
S
expect_rc 0 none
expect d_none.txt st "1"
[ ! -e exit.sav ] || fail "exit.sav written from the title screen"
finish
