#!/usr/bin/env bash
# Fuzzes one of the game's parsers with libFuzzer, under ASan and UBSan:
#   scripts/fuzz.sh TARGET SECONDS     TARGET: record_codec, name_markers, scene, prefs, play_script,
#                                      scene_diff, recording, purchase_journal
#   scripts/fuzz.sh all SECONDS        each target in turn, SECONDS each
# The corpus kept in fuzz/corpus/TARGET and the words of fuzz/dict/TARGET.dict seed the run, which
# does not change them; what the run learns goes
# to build/fuzz/corpus/TARGET, and an input that crashes to build/fuzz/crashes/, where
# `build/fuzz/fuzz_TARGET FILE` replays it.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET|all SECONDS" >&2
  exit 2
fi
target=$1 seconds=$2
scripts/setup.sh
jobs=${FARM_JOBS:-$(nproc)}

cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DFARM_FUZZ=ON -DFARM_WINDOW=OFF -DFARM_BENCH=OFF >/dev/null
targets=("$target")
[ "$target" = all ] && targets=(record_codec name_markers scene prefs play_script scene_diff recording purchase_journal)
cmake --build build/fuzz -j "$jobs" --target "${targets[@]/#/fuzz_}"

for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" build/fuzz/crashes
  log="build/fuzz/$t.log"
  if "build/fuzz/fuzz_$t" -max_total_time="$seconds" -max_len=65536 -timeout=20 -dict="fuzz/dict/$t.dict" \
    -artifact_prefix="build/fuzz/crashes/$t-" "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    echo "fuzz: $t: $(grep -E '^Done' "$log")"
  else
    tail -n 40 "$log" >&2
    echo "fuzz: $t failed (the whole output is in $log; the input in build/fuzz/crashes/)" >&2
    exit 1
  fi
done
