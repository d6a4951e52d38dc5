#!/bin/bash
# Saved games survive a crash and a full disk. A game of the Baltic campaign, both sides
# played by persons, writes an autosave at every order entry; it is killed with SIGKILL
# after a random delay, at least 100 times, and every saved game and companion left must
# be one written whole: one of those a complete run writes, or one that was there before.
# Then, when run as root, the game plays on a small tmpfs filled up: the failed autosave
# shows its error once and the game goes on (skipped for other users).
# Usage: saves_crash.sh [RUN_DIR] [RUNS]
set -u
RUN="$(cd "${1:-build/run}" && pwd)"
RUNS="${2:-100}"
[ -x "$RUN/vestmark" ] || { echo "no program file in $RUN" >&2; exit 1; }
WORK="$(mktemp -d /tmp/vm_crash.XXXXXX)"
MNT=""
cleanup() {
    [ -n "$MNT" ] && umount "$MNT" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
FAILS=0
fail() { echo "FAIL: $*" >&2; FAILS=$((FAILS + 1)); }

# The data a game needs in its working directory; the program file stays in RUN.
data_into() { cp "$RUN"/ring "$RUN"/*.map "$1/"; }

TURNS=8
script() {
    echo 'menu File "New Game"'
    echo 'click 47 328'   # the Baltic campaign, the largest map
    echo 'click 52 568'   # the Soviet side played by a person
    echo 'button START'
    # END TURN takes a press only half a second after the order entry began.
    for _ in $(seq "$1"); do echo 'wait 500'; echo 'button "END TURN"'; done
}

# The files a complete run writes after k order entries, for every k: the known versions.
mkdir -p "$WORK/ref" "$WORK/known"
data_into "$WORK/ref"
for k in $(seq 0 $((2 * TURNS))); do
    rm -f "$WORK"/ref/*.sav "$WORK"/ref/*.turns
    script "$k" > "$WORK/ref/k.vms"
    (cd "$WORK/ref" && "$RUN/vestmark" --headless --seed 5 --script k.vms > /dev/null 2>&1) ||
        fail "the reference run of $k order entries failed"
    for f in "$WORK"/ref/*.sav "$WORK"/ref/*.turns; do
        [ -e "$f" ] && cp "$f" "$WORK/known/$(md5sum < "$f" | cut -c1-32)"
    done
done
# What lies in the folder before each killed run: a finished run's files and a named save.
mkdir -p "$WORK/before"
cp "$WORK"/ref/*.sav "$WORK"/ref/*.turns "$WORK/before/"
cp "$WORK/ref/exit.sav" "$WORK/before/keep.sav"
cp "$WORK/before/keep.sav" "$WORK/known/$(md5sum < "$WORK/before/keep.sav" | cut -c1-32)"
script "$((2 * TURNS))" > "$WORK/ref/full.vms"

hit=0
for i in $(seq "$RUNS"); do
    d="$WORK/run"
    rm -rf "$d"
    mkdir -p "$d"
    data_into "$d"
    cp "$WORK"/before/* "$d/"
    cp "$WORK/ref/full.vms" "$d/"
    (cd "$d" && exec "$RUN/vestmark" --headless --seed 5 --script full.vms > /dev/null 2>&1) &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 250)))"
    kill -KILL "$pid" 2>/dev/null && hit=$((hit + 1))
    wait "$pid" 2>/dev/null
    for f in "$d"/*.sav "$d"/*.turns; do
        [ -e "$f" ] || continue
        [ -e "$WORK/known/$(md5sum < "$f" | cut -c1-32)" ] ||
            fail "run $i: $(basename "$f") is not a file written whole"
    done
    for f in "$WORK"/before/*; do
        [ -e "$d/$(basename "$f")" ] || fail "run $i: $(basename "$f") is gone"
    done
done
echo "saves_crash: $RUNS runs, $hit killed before they ended"
[ "$hit" -gt 0 ] || fail "no run was killed before it ended"
# The next start clears what the killed writes left.
printf 'menu File Continue\n' > "$d/c.vms"
(cd "$d" && "$RUN/vestmark" --headless --script c.vms > /dev/null 2>&1) || fail "Continue after a kill"
ls "$d" | grep -q '\.tmp$' && fail "temporary files left after a new start: $(ls "$d" | grep '\.tmp$')"

# A full disk: the autosave fails, its error shows once, the game goes on and the save
# that was there stays whole.
if [ "$(id -u)" = 0 ] && mkdir -p "$WORK/disk" && mount -t tmpfs -o size=2m tmpfs "$WORK/disk" 2>/dev/null; then
    MNT="$WORK/disk"
    data_into "$MNT"
    cp "$WORK/before/autosave1.sav" "$MNT/"
    sum_before="$(md5sum < "$MNT/autosave1.sav")"
    # The dumps go beside the disk, which has no room for them.
    out="$WORK/fullout"
    mkdir -p "$out"
    cat > "$MNT/full.vms" <<S
menu File "New Game"
click 47 328
click 52 568
button START
dump $out/d_error.txt
button Okay
dump $out/d_us.txt
wait 500
button "END TURN"
dump $out/d_sov.txt
wait 500
button "END TURN"
dump $out/d_us2.txt
S
    dd if=/dev/zero of="$MNT/fill" bs=4k > /dev/null 2>&1 || true
    # "button Okay" needs the error box of the first autosave; the END TURN presses need
    # it gone and no second one.
    (cd "$MNT" && "$RUN/vestmark" --headless --seed 5 --script full.vms > "$out/full.out" 2>&1)
    rc=$?
    [ "$rc" = 0 ] || { cat "$out/full.out" >&2; fail "full disk: exit status $rc"; }
    grep -q '^st 3$' "$out/d_us.txt" 2>/dev/null || fail "full disk: the US orders did not go on"
    grep -q '^st 4$' "$out/d_sov.txt" 2>/dev/null || fail "full disk: the Soviet orders did not follow"
    grep -q '^turn 2 ' "$out/d_us2.txt" 2>/dev/null || fail "full disk: turn 2 did not follow"
    rm -f "$MNT/fill"
    [ "$(md5sum < "$MNT/autosave1.sav")" = "$sum_before" ] || fail "full disk: autosave1.sav changed"
    ls "$MNT" | grep -q '\.tmp$' && fail "full disk: temporary files left"
    umount "$MNT"
    MNT=""
else
    echo "saves_crash: full disk skipped (needs root and a tmpfs mount)"
fi

if [ "$FAILS" -ne 0 ]; then
    echo "$FAILS check(s) failed" >&2
    exit 1
fi
echo "saves_crash: all checks passed"
