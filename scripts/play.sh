#!/bin/bash
# Set up, build and start the game in its run directory.
set -e
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
cd build/run && exec ./vestmark "$@"
