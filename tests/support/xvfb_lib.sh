# The start of the SDL platform tests under Xvfb, sourced with the path of the capture
# tool: exit 77 (skipped) when Xvfb is not installed, else a private X server on a free
# display and a work folder $tmp, both removed at exit with the program under test.
# VM_XVFB_SCREEN gives another screen than 1280x1024x24.
xshot="$1"
command -v Xvfb >/dev/null 2>&1 || { echo "Xvfb is not installed"; exit 77; }
tmp="$(mktemp -d)"
apid=""
cleanup() {
  [ -n "$apid" ] && kill "$apid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 "${VM_XVFB_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xpid=$!
for _ in $(seq 100); do
  [ -s "$tmp/display" ] && break
  sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$tmp/display")"

# xvfb_wait_shot SHOT: waits until the program's script has written the screenshot SHOT,
# then a moment for the display; status 1 when it never does.
xvfb_wait_shot() {
  for _ in $(seq 300); do
    [ -s "$1" ] && break
    kill -0 "$apid" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$1" ] || return 1
  sleep 1
}

# xvfb_need_shot SHOT ERR: as xvfb_wait_shot, but the test fails with the program's
# errors (in ERR) when the screenshot never comes.
xvfb_need_shot() {
  xvfb_wait_shot "$1" || { echo "the game never wrote $1"; cat "$2"; exit 1; }
}

# xvfb_program DIR SHOT ERR CMD...: runs CMD in DIR in the background, its errors in ERR,
# and waits until its script has written the screenshot SHOT; status 1 when it never does.
xvfb_program() {
  local dir="$1" shot="$2" err="$3"
  shift 3
  (cd "$dir" && exec "$@" 2>"$err") &
  apid=$!
  xvfb_wait_shot "$shot"
}

# xvfb_f11_script FILE: a script that shoots before.png, presses F11, shoots full.png,
# presses F11 again and shoots after.png, each a while after the last.
xvfb_f11_script() {
  printf '%s\n' "wait 500" "shot before.png" "wait 3000" "key f11" "wait 500" "shot full.png" \
    "wait 3000" "key f11" "wait 500" "shot after.png" "wait 3000" "quit" > "$1"
}

# xvfb_capture COLOUR:COUNT...: captures the X root window into $tmp/root.png and checks
# it for those colours (status in $xrc), then waits for the program (status in $arc).
xvfb_capture() {
  "$xshot" "$tmp/root.png" "$@"
  xrc=$?
  [ -n "$VM_XVFB_KEEP" ] && cp "$tmp/root.png" "$VM_XVFB_KEEP"
  wait "$apid"
  arc=$?
  apid=""
}
