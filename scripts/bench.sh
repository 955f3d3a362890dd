#!/usr/bin/env bash
# Builds the release and runs every benchmark; the last lines are the table of the measures:
# what is compared with what, side by side in one run, the ratio measured and the goal for it.
# Arguments go to the benchmark program, e.g. --benchmark_filter=Find.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
((jobs > 8)) && jobs=8

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build/release -j "$jobs" --target farm_bench
build/release/farm_bench "$@"
