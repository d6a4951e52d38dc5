# Save Game then END TURN writes game.sav with the new turn and shows "Game Saved"; Load
# Game restores it; a missing or corrupt file leaves the game untouched. The person plays
# both sides (the Soviet box is cleared), so every END TURN is the script's.
source "$(dirname "$0")/lib.sh" "$1"
cp "$VM_DATA/vic_total.map" tutor1.map
vm_run save <<'S'
menu File "New Game"
click 52 568
button START
menu File "Save Game"
shot save_notice.png
dump d_marked.txt
wait 500
button "END TURN"
wait 500
button "END TURN"
shot saved.png
dump d_saved.txt
button OK
dump d_next.txt
wait 500
button "END TURN"
dump d_moved_on.txt
menu File "Load Game"
dump d_loaded.txt
S
expect_rc 0 save
expect d_marked.txt flags "0 1 1 0"
expect d_saved.txt st "6"
expect d_saved.txt turn "2 10"
expect d_saved.txt flags "0 1 1 0"
[ -f game.sav ] || fail "no game.sav"
grep -q '^4:4:2:10:0:0:fixture:h' game.sav || fail "game.sav does not hold turn 2"
expect d_next.txt st "3"
expect d_next.txt turn "2 10"
expect d_next.txt flags "0 0 0 0"
expect d_moved_on.txt st "4"
expect d_loaded.txt st "3"
expect d_loaded.txt turn "2 10"
expect d_loaded.txt side "u 0 h"
same_game d_next.txt d_loaded.txt        # the start of turn 2 again, hex for hex

# Enter presses the one OK of the "Game Saved" page.
vm_run save_enter <<'S'
menu File "New Game"
click 52 568
button START
menu File "Save Game"
wait 500
button "END TURN"
wait 500
button "END TURN"
key enter
dump d_enter.txt
S
expect_rc 0 save_enter
expect d_enter.txt st "3"
expect d_enter.txt turn "2 10"

# Save Game during the intro: the new game clears the mark, so its turn ends unsaved.
mv game.sav game.keep
vm_run intro_save <<'S'
menu File "Save Game"
dump d_intro.txt
menu File "New Game"
click 52 568
button START
dump d_new.txt
wait 500
button "END TURN"
wait 500
button "END TURN"
dump d_turn2.txt
S
expect_rc 0 intro_save
expect d_intro.txt flags "0 1 1 0"
expect d_new.txt flags "0 0 0 0"
expect d_turn2.txt st "3"
expect d_turn2.txt turn "2 10"
[ ! -e game.sav ] || fail "a save marked before the game was written"
mv game.keep game.sav

# Load Game chosen on the scenario screen continues the loaded game.
vm_run load_from_scn <<'S'
menu File "New Game"
dump d_scn.txt
menu File "Load Game"
dump d_loaded.txt
S
expect_rc 0 load_from_scn
expect d_scn.txt st "8"
expect d_loaded.txt st "3"
expect d_loaded.txt turn "2 10"

# A missing save: the message box, and the game goes on as it was.
rm -f game.sav
vm_run missing <<'S'
menu File "New Game"
click 52 568
button START
dump d_before.txt
menu File "Load Game"
shot no_save.png
button Okay
dump d_after.txt
S
expect_rc 0 missing
cmp -s d_before.txt d_after.txt || fail "a missing save changed the game"
grep -q 'read_scnfile(game.sav) returned -1' log || fail "no failed read of game.sav in the trace"

# A corrupt save: cut short before its REIN section.
grep -n '^REIN' "$VM_DATA/vic_total.map" > /dev/null
sed '/^SIGN/,$d' "$VM_DATA/vic_total.map" > game.sav
vm_run corrupt <<'S'
menu File "New Game"
click 52 568
button START
wait 500
button "END TURN"
dump d_before.txt
menu File "Load Game"
shot corrupt.png
button Okay
dump d_after.txt
S
expect_rc 0 corrupt
cmp -s d_before.txt d_after.txt || fail "a corrupt save changed the game"
expect d_after.txt st "4"

# A save that cannot be written: the error box, and the game goes on. A folder in the
# place of game.sav refuses the save also for root.
rm -f game.sav
mkdir -p game.sav/keep
vm_run unwritable <<'S'
menu File "New Game"
click 52 568
button START
menu File "Save Game"
wait 500
button "END TURN"
wait 500
button "END TURN"
shot save_failed.png
button Okay
shot save_failed_eturn.png
dump d_failed.txt
button OK
dump d_after.txt
S
expect_rc 0 unwritable
expect d_failed.txt st "6"
expect d_failed.txt flags "0 2 1 0"     # the save failed: no "Game Saved" on this screen
expect d_after.txt st "3"
expect d_after.txt turn "2 10"
expect d_after.txt flags "0 0 0 0"
[ -d game.sav/keep ] || fail "the folder in the place of game.sav is gone"
# The screen after the failure says "End of Turn", not "Game Saved" / "Successfully".
[ "$(pixels save_failed_eturn.png 0 130 1010 50 0000ff)" -gt 300 ] || fail "no 'End of Turn'"
[ "$(pixels save_failed_eturn.png 0 190 1010 50 0000ff)" = 0 ] || fail "a failed save told as done"

# "Save Game" on the end-of-turn screen saves at once. A failed save is tried again there and
# fails again while the folder stands in the way; once the folder is gone the retry writes
# the turn about to start and the screen says so. Two dumps into pipes hold the program
# still while the test takes the folder away.
mkfifo at_failure resume
(
    vm_run retry <<'S'
menu File "New Game"
click 52 568
button START
menu File "Save Game"
wait 500
button "END TURN"
wait 500
button "END TURN"
button Okay
menu File "Save Game"
button Okay
shot retry_failed.png
dump at_failure
dump resume
menu File "Save Game"
shot retry_saved.png
dump d_retried.txt
button OK
dump d_retry_next.txt
menu File "Load Game"
dump d_retry_loaded.txt
S
    echo "$RC" > retry.rc
) &
if timeout 60 cat at_failure > d_retry_failed.txt; then
    rm -rf game.sav
    timeout 60 cat resume > /dev/null
fi
wait
RC="$(cat retry.rc)"
expect_rc 0 retry
expect d_retry_failed.txt st "6"
expect d_retry_failed.txt flags "0 2 1 0"
[ "$(pixels retry_failed.png 0 190 1010 50 0000ff)" = 0 ] || fail "a failed retry told as done"
[ "$(grep -c '^scnscr_wrtscn:2: write_scnfile returned -' log)" = 2 ] ||
    fail "not two failed writes in the trace"
grep '^scnscr_wrtscn:2:' log | tail -n 1 | grep -q 'returned 0$' || fail "the retry was not written"
expect d_retried.txt st "6"
expect d_retried.txt flags "0 1 1 0"
[ "$(pixels retry_saved.png 0 130 1010 50 0000ff)" -gt 300 ] || fail "no 'Game Saved'"
[ "$(pixels retry_saved.png 0 190 1010 50 0000ff)" -gt 300 ] || fail "no 'Successfully'"
# The notice belongs to order entry: the end of turn is now, so it is not drawn here.
[ "$(pixels retry_saved.png 10 400 240 315 ff0000)" = 0 ] || fail "the save notice on the end of turn"
[ -f game.sav ] && grep -q '^4:4:2:10:0:0:fixture:h' game.sav || fail "game.sav does not hold turn 2"
expect d_retry_next.txt st "3"
expect d_retry_next.txt turn "2 10"
expect d_retry_next.txt flags "0 0 0 0"
expect d_retry_loaded.txt st "3"
expect d_retry_loaded.txt turn "2 10"
same_game d_retry_next.txt d_retry_loaded.txt
rm -f game.sav

# A read-only folder (only meaningful when not running as root).
if [ "$(id -u)" != 0 ]; then
    chmod a-w .
    vm_run readonly <<'S'
menu File "New Game"
click 52 568
button START
menu File "Save Game"
wait 500
button "END TURN"
wait 500
button "END TURN"
button Okay
button OK
dump /tmp/vm_frame_ro_$$.txt
S
    chmod u+w .
    expect_rc 0 readonly
    expect /tmp/vm_frame_ro_$$.txt st "3"
    [ ! -e game.sav ] || fail "game.sav written in a read-only folder"
    rm -f /tmp/vm_frame_ro_$$.txt
fi
finish
