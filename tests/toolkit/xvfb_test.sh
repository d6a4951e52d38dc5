#!/bin/bash
# The real SDL platform under Xvfb: the demo opens its window, a scripted click presses
# a button and answers the message box, and the X root window is captured through the
# window system and checked for the window's title bar and the button's effect.
# Usage: xvfb_test.sh DEMO XSHOT. Exit 77 (skipped) when Xvfb is not installed.
demo="$1"
. "$(dirname "$0")/../support/xvfb_lib.sh" "$2"
cat > "$tmp/s.txt" <<'SCRIPT'
button "PRESS ME"
button Okay
shot up.png
wait 5000
shot done.png
quit
SCRIPT
xvfb_program "$tmp" "$tmp/up.png" "$tmp/demo.err" "$demo" --script s.txt ||
  { echo "the demo did not come up"; cat "$tmp/demo.err"; exit 1; }
# The title bar (1024 x 26 in the active colour) and the green block (200 x 100).
xvfb_capture 223E63:20000 1EA03C:20000
[ $xrc -eq 0 ] || { echo "the captured screen lacks the window"; exit 1; }
[ $arc -eq 0 ] || { echo "the demo ended with status $arc"; cat "$tmp/demo.err"; exit 1; }
echo "SDL window captured through X"
