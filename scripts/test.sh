#!/bin/bash
# Set up, check the layout, build and run every test: the normal build, then the sanitizer
# build and the autoplay soak in it, then the Debian package (built without tests, checked
# with lintian), then a short run of every fuzz target.
set -e
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/format_check.sh
jobs="$(nproc)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVM_WERROR=ON
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")
# Saved games against SIGKILL at random moments and a full disk.
bash scripts/saves_crash.sh build/run
cmake -S . -B build-san -DCMAKE_BUILD_TYPE=Debug -DVM_SANITIZE=ON -DVM_BENCH=OFF -DVM_WERROR=ON
# The build-time generators (pictures drawn with cairo and fontconfig) would stop the
# build on what those libraries keep until exit; leaks are checked when the tests run.
ASAN_OPTIONS=detect_leaks=0 cmake --build build-san -j"$jobs"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
(cd build-san && ctest --output-on-failure -j"$jobs")
bash scripts/soak.sh build-san
bash scripts/package.sh -DVM_WERROR=ON
bash scripts/fuzz.sh
