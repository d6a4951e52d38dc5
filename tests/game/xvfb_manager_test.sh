#!/bin/bash
# Under a window manager that frames the window (openbox): the window shows the screen from
# the menu bar down, without the game's painted title bar, and F11 twice goes to full screen,
# where the painted bar shows, and back to the window as it was.
# Usage: xvfb_manager_test.sh RUNDIR XSHOT. Exit 77 (skipped) without Xvfb or openbox.
rundir="$1"
command -v openbox >/dev/null 2>&1 || { echo "openbox is not installed"; exit 77; }
. "$(dirname "$0")/../support/xvfb_lib.sh" "$2"
cp -r "$rundir" "$tmp/run" || exit 1
rm -f "$tmp/run/game.sav" "$tmp/run/log"
HOME="$tmp" openbox --config-file /dev/null >"$tmp/openbox.log" 2>&1 &
wmpid=$!
trap 'kill $wmpid 2>/dev/null; cleanup' EXIT
sleep 1
xvfb_f11_script "$tmp/s.txt"
XDG_CONFIG_HOME="$tmp/config" xvfb_program "$tmp/run" "$tmp/run/before.png" "$tmp/game.err" \
  ./vestmark --seed 7 --script ../s.txt || { echo "the game did not come up"; exit 1; }
# The menu bar (1024 x 24 less its titles) shows; the painted title bar does not.
out="$("$xshot" "$tmp/x_before.png" E0E0E0:20000 223E63:1)"
echo "$out" | grep -q "E0E0E0 .* (need 20000)" || exit 1
echo "$out" | grep -q "223E63 0 pixels" || { echo "the painted title bar shows: $out"; exit 1; }
xvfb_need_shot "$tmp/run/full.png" "$tmp/game.err"
"$xshot" "$tmp/x_full.png" 223E63:30000 >/dev/null ||
  { echo "no painted title bar in full screen"; exit 1; }
xvfb_need_shot "$tmp/run/after.png" "$tmp/game.err"
"$xshot" "$tmp/x_after.png" >/dev/null || exit 1
wait "$apid"
arc=$?
apid=""
[ $arc -eq 0 ] || { echo "the game ended with status $arc"; cat "$tmp/game.err"; exit 1; }
[ -n "$VM_XVFB_KEEP" ] && cp "$tmp"/x_*.png "$VM_XVFB_KEEP"
cmp -s "$tmp/x_before.png" "$tmp/x_after.png" ||
  { echo "the window came back from full screen changed"; exit 1; }
echo "framed by a window manager: no painted title bar; full screen and back as it was"
