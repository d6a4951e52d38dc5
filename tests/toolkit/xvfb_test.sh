#!/bin/bash
# The real SDL platform under Xvfb: the demo opens its window, a scripted click presses
# a button and answers the message box, and the X root window is captured through the
# window system and checked for the window's title bar and the button's effect.
# Usage: xvfb_test.sh DEMO XSHOT. Exit 77 (skipped) when Xvfb is not installed.
demo="$1"
xshot="$2"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
tmp="$(mktemp -d)"
cleanup() {
  [ -n "$dpid" ] && kill "$dpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"
cat > "$tmp/s.txt" <<'SCRIPT'
button "PRESS ME"
button Okay
shot up.png
wait 5000
shot done.png
quit
SCRIPT
(cd "$tmp" && exec "$demo" --script s.txt 2>"$tmp/demo.err") &
dpid=$!
for _ in $(seq 300); do
  [ -s "$tmp/up.png" ] && break
  kill -0 "$dpid" 2>/dev/null || break
  sleep 0.1
done
[ -s "$tmp/up.png" ] || { echo "the demo did not come up"; cat "$tmp/demo.err"; exit 1; }
sleep 1
# The title bar (1024 x 26 in the active colour) and the green block (200 x 100).
"$xshot" "$tmp/root.png" 223E63:20000 1EA03C:20000
rc=$?
[ -n "$VM_XVFB_KEEP" ] && cp "$tmp/root.png" "$VM_XVFB_KEEP"
wait "$dpid"
drc=$?
dpid=""
[ $rc -eq 0 ] || { echo "the captured screen lacks the window"; exit 1; }
[ $drc -eq 0 ] || { echo "the demo ended with status $drc"; cat "$tmp/demo.err"; exit 1; }
echo "SDL window captured through X"
