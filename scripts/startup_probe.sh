#!/bin/bash
# The start-up figures of the game in a window under Xvfb (1024 x 768 x 24): the time
# from exec to the first frame on the screen, the peak resident memory a few seconds
# after the window maps, and the median time one present takes while the pointer moves;
# also the processor time the program spent until its first frame, which other work on
# the machine does not stretch as it does the time from exec.
# Medians of several runs. Usage: startup_probe.sh [RUNDIR] [RUNS] [FLOOR] (build/run, 5).
# FLOOR is the bare window program (build/bench/bare_window): it is run after each run of
# the game, on the same display, and its figures are given beside the game's.
# VM_PROBE_USER=NAME runs both as that user (the probe itself as root), with a home of
# their own in the work folder, as a player starts them: libX11 keeps no compose cache for
# root. One start of the game before the measured ones fills that home's caches.
rundir="${1:-build/run}"
runs="${2:-5}"
floor="${3:-}"
[ -x "$rundir/vestmark" ] || { echo "no program file in $rundir"; exit 1; }
[ -z "$floor" ] || [ -x "$floor" ] || { echo "no floor program $floor"; exit 1; }
[ -z "$floor" ] || floor="$(cd "$(dirname "$floor")" && pwd)/$(basename "$floor")"
# The tests' own Xvfb start, on a screen the size of the game's.
VM_XVFB_SCREEN=1024x768x24
. "$(dirname "$0")/../tests/support/xvfb_lib.sh" ""
cp -r "$rundir" "$tmp/run" || exit 1
as=()
if [ -n "$VM_PROBE_USER" ]; then
  id "$VM_PROBE_USER" >/dev/null 2>&1 || { echo "no user $VM_PROBE_USER"; exit 1; }
  # setpriv changes the user and execs, without a login's session.
  as=(setpriv --reuid="$VM_PROBE_USER" --regid="$(id -g "$VM_PROBE_USER")" --clear-groups
    env HOME="$tmp/home")
  mkdir -p "$tmp/home" "$tmp/config"
  chmod 755 "$tmp"
  chown -R "$VM_PROBE_USER" "$tmp/run" "$tmp/home" "$tmp/config"
fi
wait_ms="${VM_PROBE_WAIT:-3000}"
# The pointer crosses the title screen (each move is a present), then the game idles.
{
  for i in $(seq 0 59); do
    echo "move $((100 + i * 13)) $((150 + (i % 20) * 20))"
    echo "wait 20"
  done
  echo "wait $wait_ms"
  echo "quit"
} > "$tmp/probe.txt"
export XDG_CONFIG_HOME="$tmp/config"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for who in game floor; do
  : > "$tmp/$who.first"; : > "$tmp/$who.cpu"; : > "$tmp/$who.rss"; : > "$tmp/$who.present"
done
# probe_run WHO CMD...: one run of CMD in the run directory, its probe lines kept for WHO.
probe_run() {
  local who="$1"
  shift
  (cd "$tmp/run" && echo "$(date +%s.%N)" > "$tmp/start" &&
    VESTMARK_PROBE=1 exec "${as[@]}" "$@" 2>"$tmp/err")
  local start first
  start="$(cat "$tmp/start")"
  first="$(sed -n 's/.*probe: first present \([0-9.]*\).*/\1/p' "$tmp/err")"
  [ -n "$first" ] || { echo "no frame was presented by $1:"; cat "$tmp/err"; exit 1; }
  awk -v a="$start" -v b="$first" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }' >> "$tmp/$who.first"
  sed -n 's/.*probe: first present [0-9.]* after \([0-9.]*\) ms.*/\1/p' "$tmp/err" >> "$tmp/$who.cpu"
  sed -n 's/.*median \([0-9.]*\) ms; peak resident \([0-9.]*\) MiB.*/\1 \2/p' "$tmp/err" |
    while read -r p r; do echo "$p" >> "$tmp/$who.present"; echo "$r" >> "$tmp/$who.rss"; done
}
probe_run game ./vestmark --no-sound --script "$tmp/probe.txt"
: > "$tmp/game.first"; : > "$tmp/game.cpu"; : > "$tmp/game.rss"; : > "$tmp/game.present"
for _ in $(seq "$runs"); do
  probe_run game ./vestmark --no-sound --script "$tmp/probe.txt"
  [ -z "$floor" ] || probe_run floor "$floor" "$((wait_ms + 60 * 20))"
done
report() {
  echo "$1exec to first frame: $(median < "$tmp/$2.first") ms (runs: $(tr '\n' ' ' < "$tmp/$2.first"))"
  [ -s "$tmp/$2.cpu" ] && echo "$1processor time to first frame: $(median < "$tmp/$2.cpu") ms"
  echo "$1peak resident memory: $(median < "$tmp/$2.rss") MiB"
}
report "" game
echo "present: median $(median < "$tmp/game.present") ms"
[ -z "$floor" ] || report "floor (bare window): " floor
