#!/usr/bin/env bash
# Builds everything and runs every test: a release build, each parser briefly under the fuzzer,
# the crash test, then the same tests under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=${FARM_JOBS:-$(nproc)}

# The code is formatted as .clang-format says.
git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build/release -j "$jobs"
ctest --test-dir build/release --output-on-failure -j "$jobs"

# Every parser a few seconds under the fuzzer, from the corpus in the tree (docs/saves.md), and
# the headless game killed while it saves.
FARM_JOBS=$jobs scripts/fuzz.sh all 5
FARM_JOBS=$jobs scripts/crash-test.sh 20

cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DFARM_SANITIZE=ON -DFARM_BENCH=OFF
cmake --build build/sanitize -j "$jobs"
ctest --test-dir build/sanitize --output-on-failure -j "$jobs"
