#!/bin/bash
# The autoplay soak: the computer plays every scenario on both sides at both levels for a
# few seeds, in the sanitizer build, the board checked after every side. One game a
# process, as many side by side as the machine has cores. A fault on the board, a game
# that does not end, or any sanitizer report (a leak at exit included) fails the soak.
#   bash scripts/soak.sh [BUILD_DIR]      BUILD_DIR defaults to build-san;
#   VM_SOAK_SEEDS="..." plays other seeds than the usual three.
set -u
cd "$(dirname "$0")/.."
run="${1:-build-san}/run"
[ -x "$run/vestmark" ] || { echo "soak: no program file in $run" >&2; exit 1; }
seeds="${VM_SOAK_SEEDS:-1001 1002 1003}"
work="$(mktemp -d /tmp/vm_soak.XXXXXX)"
trap 'rm -rf "$work"' EXIT
cp -r "$run/." "$work/"
unset VESTMARK_TRACE
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"

# play MAP AI SEED: one game; its line, or FAIL with what the program said.
play() {
    local out="$work/$1.$2.$3.out" rc=0
    (cd "$work" && timeout 1800 ./vestmark --autoplay "$1" --ai "$2" --seed "$3" --games 1) \
        > "$out" 2>&1 || rc=$?
    if [ $rc -ne 0 ] || ! grep -q '^seed [0-9]*: turn [0-9]*, 1[01][0-9] ' "$out" ||
        grep -q 'Sanitizer\|runtime error' "$out"; then
        echo "FAIL: $1 --ai $2 --seed $3 (status $rc):"
        head -n 40 "$out"
        return 1
    fi
    echo "$1 $2 $(head -n 1 "$out")"
}

start=$(date +%s)
cores="$(nproc)"
running=0 games=0 fails=0
# The largest scenario first, so that the longest games do not start last.
for map in $(cd "$work" && ls -S -- *.map); do
    for ai in h m; do
        for seed in $seeds; do
            if [ $running -ge "$cores" ]; then
                wait -n || fails=$((fails + 1))
                running=$((running - 1))
            fi
            play "$map" "$ai" "$seed" &
            running=$((running + 1)) games=$((games + 1))
        done
    done
done
while [ $running -gt 0 ]; do
    wait -n || fails=$((fails + 1))
    running=$((running - 1))
done
echo "soak: $games games on $cores cores in $(($(date +%s) - start)) s, $fails failed"
[ $fails -eq 0 ]
