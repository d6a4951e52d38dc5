#!/bin/bash
# Full screen on an X display without a window manager: F11 makes the window cover the
# display with the whole screen scaled and letterboxed (bars above and below on 5:4), and
# F11 again puts the window back where it was at its size, showing what it showed before.
# Usage: xvfb_fullscreen_test.sh RUNDIR XSHOT PNGPROBE. Exit 77 (skipped) without Xvfb.
rundir="$1"
probe="$3"
. "$(dirname "$0")/../support/xvfb_lib.sh" "$2"
cp -r "$rundir" "$tmp/run" || exit 1
rm -f "$tmp/run/game.sav" "$tmp/run/log"
xvfb_f11_script "$tmp/s.txt"
XDG_CONFIG_HOME="$tmp/config" xvfb_program "$tmp/run" "$tmp/run/before.png" "$tmp/game.err" \
  ./vestmark --seed 7 --script ../s.txt || { echo "the game did not come up"; exit 1; }
"$xshot" "$tmp/x_before.png" 223E63:20000 || { echo "no window before full screen"; exit 1; }
xvfb_need_shot "$tmp/run/full.png" "$tmp/game.err"
"$xshot" "$tmp/x_full.png" || exit 1
xvfb_need_shot "$tmp/run/after.png" "$tmp/game.err"
"$xshot" "$tmp/x_after.png" || exit 1
wait "$apid"
arc=$?
apid=""
[ $arc -eq 0 ] || { echo "the game ended with status $arc"; cat "$tmp/game.err"; exit 1; }
[ -n "$VM_XVFB_KEEP" ] && cp "$tmp"/x_*.png "$VM_XVFB_KEEP"

count() { "$probe" "$tmp/x_full.png" "$@"; }
# 1024 x 768 scaled by 1.25 to 1280 x 960: bars of 32 rows above and below, the title bar
# (26 rows, 32.5 scaled) across the whole width from row 32, and the screen's last row at
# the bottom of the picture.
[ "$(count 0 0 1280 32 000000)" -eq 40960 ] || { echo "no black bar above the picture"; exit 1; }
[ "$(count 0 992 1280 32 000000)" -eq 40960 ] || { echo "no black bar below the picture"; exit 1; }
title="$(count 0 34 1280 29 223E63)"
[ "$title" -gt 30000 ] || { echo "the title bar is not across the display ($title pixels)"; exit 1; }
bottom="$(count 0 986 1280 4 000000)"
[ "$bottom" -lt 1000 ] || { echo "the bottom of the screen is cut off ($bottom black pixels)"; exit 1; }
cmp -s "$tmp/x_before.png" "$tmp/x_after.png" ||
  { echo "the window came back from full screen changed"; exit 1; }
echo "full screen without a window manager: scaled and letterboxed, and back as it was"
