#!/usr/bin/env bash
# Builds the game and starts it on the default farm scene. Extra arguments go to `farm`.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target farm
exec build/release/farm "$@"
