#!/bin/bash
# The game itself on the SDL platform under Xvfb: the program file starts in a copy of
# its run directory, scripted clicks open File and choose New Game, the game state shows
# the scenario screen, and the X root window, captured through the window system, holds
# the title bar and the START button's face.
# Usage: xvfb_game_test.sh RUNDIR XSHOT. Exit 77 (skipped) when Xvfb is not installed.
rundir="$1"
xshot="$2"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
tmp="$(mktemp -d)"
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
cp -r "$rundir" "$tmp/run" || exit 1
rm -f "$tmp/run/game.sav" "$tmp/run/log"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
# The File title lies in the menu bar, above the client origin; New Game is its first item.
cat > "$tmp/s.txt" <<'SCRIPT'
click 25 -12
click 60 12
wait 500
dump state.txt
shot up.png
wait 5000
quit
SCRIPT
(cd "$tmp/run" && exec ./vestmark --seed 7 --script ../s.txt 2>"$tmp/game.err") &
gpid=$!
for _ in $(seq 300); do
  [ -s "$tmp/run/up.png" ] && break
  kill -0 "$gpid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$tmp/run/up.png" ] || { echo "the game did not come up"; cat "$tmp/game.err"; exit 1; }
sleep 1
# The title bar (1024 x 26 in the active colour) and the START button (100 x 25, face 192).
"$xshot" "$tmp/root.png" 223E63:20000 C0C0C0:1500
rc=$?
[ -n "$VM_XVFB_KEEP" ] && cp "$tmp/root.png" "$VM_XVFB_KEEP"
wait "$gpid"
grc=$?
gpid=""
[ $rc -eq 0 ] || { echo "the captured screen lacks the game's window"; exit 1; }
[ $grc -eq 0 ] || { echo "the game ended with status $grc"; cat "$tmp/game.err"; exit 1; }
head -n1 "$tmp/run/state.txt" | grep -qx "st 8" ||
  { echo "the clicks did not reach the game:"; head -n3 "$tmp/run/state.txt"; exit 1; }
echo "the game's window captured through X, on its scenario screen"
