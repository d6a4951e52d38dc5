#!/bin/bash
# A short run of every fuzz target: builds them with clang in build-fuzz, gives each the
# seeds that match its input (the scenario files and help file of data/, the ring file,
# pictures and an archive from the build, a game that the game itself saved, and the
# cases kept in fuzz/corpus/<target>/), then runs them side by side for FUZZ_SECONDS
# each (30 by default). A crash, a leak or undefined behaviour fails the script; the
# input that did it is kept in build-fuzz/fuzz-crashes/ and the message names it. A case
# worth keeping (one that crashed before its fix, or a file a reader once mishandled)
# goes to fuzz/corpus/<target>/. The generated seeds, corpora and crashes stay in the
# build directory, and every run starts from the seeds alone with the same random seed,
# so one run is much like the next.
set -e
cd "$(dirname "$0")/.."
root="$PWD"
secs="${FUZZ_SECONDS:-30}"
jobs="$(nproc)"
build="$root/build-fuzz"

targets=()
for f in fuzz/*.cpp; do
    targets+=("$(basename "$f" .cpp)")
done
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_FUZZ=ON -DVM_BENCH=OFF -DVM_WERROR=ON
# The targets, and what the seeds come from: the run directory with the program file
# (to play and save a game) and the ring file, the pictures, and the archive packer.
cmake --build "$build" -j"$jobs" --target "${targets[@]/#/fuzz_}" \
    vm_program vm_rundata vm_ring vm_sounds vm_images respack

seeds="$build/fuzz-seeds"
corpus="$build/fuzz-corpus"
crashes="$build/fuzz-crashes"
logs="$build/fuzz-logs"
rm -rf "$seeds" "$corpus" "$logs"
mkdir -p "$seeds" "$corpus" "$crashes" "$logs"
for t in "${targets[@]}"; do
    mkdir -p "$seeds/$t" "$corpus/$t"
done

# A saved game: the computer plays both sides of "Meeting Engagement" (the fifth
# scenario) for two turns, and the third is saved when it ends.
work="$build/fuzz-work"
rm -rf "$work"
mkdir -p "$work"
cp -r "$build/run/." "$work/"
cat > "$work/save.vms" <<'S'
menu File "New Game"
click 47 238
click 52 538
button START
wait 60000
button "END TURN"
wait 60000
button "END TURN"
wait 60000
menu File "Save Game"
button "END TURN"
wait 60000
button "END TURN"
wait 60000
button OK
S
# The program is built with the fuzzers' sanitizers; what it keeps until exit is not
# what this run is about.
(cd "$work" && ASAN_OPTIONS=detect_leaks=0 timeout 300 ./vestmark --headless --seed 1 \
    --script save.vms > save.out 2>&1) || true
if ! grep -q '^ENDPARMS' "$work/game.sav" 2>/dev/null; then
    echo "fuzz: the game wrote no saved game to seed the scenario reader (see $work/save.out)" >&2
    exit 1
fi

# Scenario files and saved games: every scenario, the saved game, and the older saved
# form the reader still takes.
cp data/*.map "$work/game.sav" tests/state/data/old_form.sav "$seeds/scnfile/"
# The editor's document: the same files.
cp data/*.map "$work/game.sav" "$seeds/editor/"
# Companions of saved games: the one Save Game wrote beside the saved game, and the one
# the end of the run wrote beside exit.sav.
cp "$work"/*.turns "$seeds/companion/"
# Mark-up: the help file, and each scenario's description as the scenario screen gets it.
cp data/help.hlp "$seeds/markup/"
for m in data/*.map; do
    sed -n '/^DESC/,/^ENDDESC/{/^DESC/d;/^ENDDESC/d;p}' "$m" > "$seeds/markup/$(basename "$m" .map).desc"
done
cp "$build/run/ring" "$seeds/ring/"
# Pictures: the generated GIFs but the two large screens, and the start of each PNG, so
# the PNG path gets its header and first rows without a picture of millions of pixels.
find "$build/content/img" -name '*.gif' -size -16k -exec cp {} "$seeds/image_read/" \;
for p in "$build"/content/*.png; do
    head -c 8192 "$p" > "$seeds/image_read/$(basename "$p" .png).head.png"
done
# Archives: a small one holding the member names the target looks for, and a name
# pattern with a name for the matcher.
printf '\177ELF stand-in for the program\n' > "$work/main.exe"
"$build/tools/respack/respack" build "$seeds/res_open/small.res" "$work/main.exe" \
    "clear.gif=$build/content/img/clear.gif" "cursors.txt=$build/content/img/cursors.txt" \
    "fonts/ARIAL-bold.ttf=$build/content/img/cursors.txt"
printf '*fonts/ARIAL-bold.*\0fonts/ARIAL-bold.ttf' > "$seeds/res_open/pattern"
# The cases kept in the tree: huge headers over a few bytes, pictures cut short, damaged
# archives.
for t in "${targets[@]}"; do
    if [ -d "fuzz/corpus/$t" ]; then
        cp fuzz/corpus/"$t"/* "$seeds/$t/"
    fi
done
for t in "${targets[@]}"; do
    if [ -z "$(ls -A "$seeds/$t")" ]; then
        echo "fuzz: no seeds for fuzz_$t; add them to scripts/fuzz.sh" >&2
        exit 1
    fi
done

# Undefined behaviour stops a run as a crash does, as in the sanitizer build.
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Memory: libFuzzer's own limit of 2 GB holds. The readers allocate no more than a
# picture's bytes can fill, so the image target peaks near 600 MB in a 30 s run (it
# passed 2 GB when a few bytes could ask for a picture of 8192 x 8192).
pids=()
for t in "${targets[@]}"; do
    "$build/fuzz/fuzz_$t" -seed=1 -max_total_time="$secs" -timeout=20 \
        -print_final_stats=1 -artifact_prefix="$crashes/$t-" "$corpus/$t" "$seeds/$t" \
        > "$logs/$t.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    t="${targets[$i]}"
    rc=0
    wait "${pids[$i]}" || rc=$?
    # The targets that hand the reader a file write it under /tmp by their process id.
    rm -f "/tmp/fuzz_res_open.${pids[$i]}" "/tmp/fuzz_help_${pids[$i]}.hlp"
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$t.log")"
    rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$logs/$t.log")"
    if [ "$rc" -ne 0 ]; then
        failed=1
        echo "fuzz_$t FAILED (status $rc); its log is $logs/$t.log:" >&2
        grep -v '^#\|^INFO:\|^stat::\|Test unit written to' "$logs/$t.log" | tail -n 60 >&2
        input="$(sed -n 's/.*Test unit written to //p' "$logs/$t.log" | tail -n 1)"
        echo "fuzz_$t: the input that did it is ${input:-not written (see the log)}" >&2
    else
        echo "fuzz_$t: ${runs:-?} inputs in ${secs} s, corpus $(ls "$corpus/$t" | wc -l) files," \
            "peak ${rss:-?} MB, no crash"
    fi
done
if [ "$failed" -ne 0 ]; then
    echo "fuzz: a target failed; run it again on its input with build-fuzz/fuzz/fuzz_NAME FILE" >&2
    exit 1
fi
echo "fuzz: ${#targets[@]} targets ran ${secs} s each without a crash"
