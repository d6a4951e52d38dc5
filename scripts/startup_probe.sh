#!/bin/bash
# The start-up figures of the game in a window under Xvfb (1024 x 768 x 24): the time
# from exec to the first frame on the screen, the peak resident memory a few seconds
# after the window maps, and the median time one present takes while the pointer moves;
# also the processor time the program spent until its first frame, which other work on
# the machine does not stretch as it does the time from exec.
# Medians of several runs. Usage: startup_probe.sh [RUNDIR] [RUNS] (build/run, 5).
rundir="${1:-build/run}"
runs="${2:-5}"
[ -x "$rundir/vestmark" ] || { echo "no program file in $rundir"; exit 1; }
# The tests' own Xvfb start, on a screen the size of the game's.
VM_XVFB_SCREEN=1024x768x24
. "$(dirname "$0")/../tests/support/xvfb_lib.sh" ""
cp -r "$rundir" "$tmp/run" || exit 1
# The pointer crosses the title screen (each move is a present), then the game idles.
{
  for i in $(seq 0 59); do
    echo "move $((100 + i * 13)) $((150 + (i % 20) * 20))"
    echo "wait 20"
  done
  echo "wait ${VM_PROBE_WAIT:-3000}"
  echo "quit"
} > "$tmp/probe.txt"
export XDG_CONFIG_HOME="$tmp/config"
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: > "$tmp/first"; : > "$tmp/cpu"; : > "$tmp/rss"; : > "$tmp/present"
for _ in $(seq "$runs"); do
  (cd "$tmp/run" && echo "$(date +%s.%N)" > "$tmp/start" &&
    VESTMARK_PROBE=1 exec ./vestmark --no-sound --script "$tmp/probe.txt" 2>"$tmp/err")
  start="$(cat "$tmp/start")"
  first="$(sed -n 's/.*probe: first present \([0-9.]*\).*/\1/p' "$tmp/err")"
  [ -n "$first" ] || { echo "no frame was presented:"; cat "$tmp/err"; exit 1; }
  awk -v a="$start" -v b="$first" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }' >> "$tmp/first"
  sed -n 's/.*probe: first present [0-9.]* after \([0-9.]*\) ms.*/\1/p' "$tmp/err" >> "$tmp/cpu"
  sed -n 's/.*median \([0-9.]*\) ms; peak resident \([0-9.]*\) MiB.*/\1 \2/p' "$tmp/err" |
    while read -r p r; do echo "$p" >> "$tmp/present"; echo "$r" >> "$tmp/rss"; done
done
echo "exec to first frame: $(median < "$tmp/first") ms (runs: $(tr '\n' ' ' < "$tmp/first"))"
[ -s "$tmp/cpu" ] && echo "processor time to first frame: $(median < "$tmp/cpu") ms"
echo "peak resident memory: $(median < "$tmp/rss") MiB"
echo "present: median $(median < "$tmp/present") ms"
