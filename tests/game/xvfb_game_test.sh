#!/bin/bash
# The game itself on the SDL platform under Xvfb: the program file starts in a copy of
# its run directory, scripted clicks open File and choose New Game, the game state shows
# the scenario screen, and the X root window, captured through the window system, holds
# the title bar and the START button's face.
# Usage: xvfb_game_test.sh RUNDIR XSHOT. Exit 77 (skipped) when Xvfb is not installed.
rundir="$1"
. "$(dirname "$0")/../support/xvfb_lib.sh" "$2"
cp -r "$rundir" "$tmp/run" || exit 1
rm -f "$tmp/run/game.sav" "$tmp/run/log"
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
xvfb_program "$tmp/run" "$tmp/run/up.png" "$tmp/game.err" ./vestmark --seed 7 --script ../s.txt ||
  { echo "the game did not come up"; cat "$tmp/game.err"; exit 1; }
# The title bar (1024 x 26 in the active colour) and the START button (100 x 25, face 192).
xvfb_capture 223E63:20000 C0C0C0:1500
[ $xrc -eq 0 ] || { echo "the captured screen lacks the game's window"; exit 1; }
[ $arc -eq 0 ] || { echo "the game ended with status $arc"; cat "$tmp/game.err"; exit 1; }
head -n1 "$tmp/run/state.txt" | grep -qx "st 8" ||
  { echo "the clicks did not reach the game:"; head -n3 "$tmp/run/state.txt"; exit 1; }

# The remembered settings: the window opens at the size the file gives and the file is
# written back at the end, sound and speed kept as they were.
mkdir -p "$tmp/config/vestmark"
printf 'window_width = 800\nwindow_height = 600\nsound = 0\nspeed = 2\n' \
  > "$tmp/config/vestmark/vestmark.conf"
printf 'wait 500\nshot up2.png\nquit\n' > "$tmp/s2.txt"
XDG_CONFIG_HOME="$tmp/config" xvfb_program "$tmp/run" "$tmp/run/up2.png" "$tmp/game2.err" \
  ./vestmark --script ../s2.txt || { echo "the game did not come up again"; exit 1; }
wait "$apid"
apid=""
conf="$(grep -v '^#' "$tmp/config/vestmark/vestmark.conf" | tr '\n' ' ')"
[ "$conf" = "window_width = 800 window_height = 600 fullscreen = 0 sound = 0 speed = 2 hand_over = 0 " ] ||
  { echo "the settings came back as: $conf"; cat "$tmp/game2.err"; exit 1; }
echo "the game's window captured through X, on its scenario screen; its settings remembered"
