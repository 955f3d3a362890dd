#!/usr/bin/env bash
# Makes the pictures in docs/screenshots: plays docs/screenshots.play against the default farm,
# from an empty save folder, at 1280 x 720. Works without a display (the window opens off the
# screen) and under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target farm
save="$(mktemp -d)/farm-screenshots"
build/release/farm run --scene scenes/farm.json --save-dir "$save" --fresh --size 1280x720 \
  --script docs/screenshots.play
rm -rf "$(dirname "$save")"
