#!/usr/bin/env bash
# Kills the headless game with SIGKILL at random moments while it saves, N times:
#   scripts/crash-test.sh N
# After each kill every save file must hold exactly one of the texts the game wrote to it (so it
# parses), and the next start must load every file without a complaint and clear the temporaries
# that the kill left. The game copies each text it writes into a witness folder first (`--witness`).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -ne 1 ]; then
  echo "usage: scripts/crash-test.sh N" >&2
  exit 2
fi
kills=$1
scripts/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "${FARM_JOBS:-$(nproc)}" --target farm >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
save=$work/save witness=$work/witness
fail() {
  echo "crash test: $*" >&2
  exit 1
}
farm=(build/release/farm run --scene scenes/farm.json --save-dir "$save" --witness "$witness")
temporary='^\..*\.json.*\.[A-Za-z0-9]{6}$' # the names of the game's temporary files
temporaries() {
  find "$save" -type f | while read -r f; do [[ ! $(basename "$f") =~ $temporary ]] || echo "$f"; done
}

# The first start makes the files and places a bed; from then on the bed is a placed object.
bed='=moving=Грядка{Грядка}[1000003]'
printf 'tap "%s"\nseconds 1\nplace "%s" -5 0.5 -1\ntap MoveControls/Готово\n' "$bed" "$bed" \
  >"$work/first.play"
# Then it saves as often as it can: the ledger, the used-up producers, new quests, the bed's
# place, the mine's file with a carrot queued and collected, a coop placed on one of three
# spots (given up when its spot is taken), the windmill's pose, the scene snapshot in the
# preferences and a hundred rubies bought through the store's journal; a step that does not work
# ends the game before its kill. Each file a new part of the game adds joins here. Each run
# starts on a later day, so first the panel of what came meanwhile is closed.
bed="PlacedObjects/$bed(Clone)"
echo 'tap AwayPanel/CloseAway' >"$work/saves.play"
for i in $(seq 0 1999); do
  cat <<EOF
invoke Ledger ResourcesController SetPayA "{\"name\":\"money\",\"count\":1}"
invoke Ledger Resources Pay
invoke Ledger Resources Save
invoke UsedUpProducers SceneObjects Save
invoke "Quest board" LoadQuests InitQuestsFile
expect file Quests.json exists
tap "$bed"
seconds 1
expect active MoveControls true
place "$bed" $((i % 3 - 7)) 0.5 -1
tap MoveControls/Готово
expect file Save.json contains "\"x\": $((i % 3 - 7)).0"
tap "Шахта↑Шахта↑@exp5;@[mine]"
seconds 1
tap "Locations/Queue carrots"
seconds 31
expect active Locations/HarvestUI true
tap Locations/HarvestUI/Collect
frames 1
tap Locations/CloseLocations
seconds 1
invoke Ledger ResourcesController SetPayA "{\"name\":\"money\",\"count\":30}"
invoke Ledger Resources Pay
invoke Construction SpawnBuildings SpawnBuilding Курятник
pointer $((670 + i % 3 * 140)) 150
frames 2
tap
press secondary
frames 1
release secondary
store buy rubies_100
frames 1
tap "FieldUI/Мельница/Запомнить"
key s
frames 1
EOF
done >>"$work/saves.play"
printf 'frames 1\ntap AwayPanel/CloseAway\ntap "FieldUI/Мельница/Вернуть"\n' >"$work/start.play"

# Every save file holds a text the game wrote to it.
checkFiles() {
  while IFS= read -r -d '' file; do
    local rel=${file#"$save"/} name
    name=$(basename "$rel")
    [[ $name == .farm-save || $name == *.jsonl || $name =~ $temporary ]] && continue
    local sum texts=$witness/${rel//\//%}
    sum=$(md5sum <"$file" | cut -d' ' -f1)
    [ -d "$texts" ] && md5sum "$texts"/* | cut -d' ' -f1 | grep -x "$sum" >/dev/null ||
      fail "$1, $rel holds a text the game never wrote to it:"$'\n'"$(head -c 600 "$file")"
  done < <(find "$save" -type f -print0)
}

"${farm[@]}" --fresh --script "$work/first.play" >/dev/null
cut=0 # kills that left a temporary
for k in $(seq 1 "$kills"); do
  # Each run starts on a later day, past what the one before could have queued.
  "${farm[@]}" --utc $((1798070400 + k * 100000)) --script "$work/saves.play" >"$work/game.txt" 2>&1 &
  pid=$!
  sleep "0.$(printf '%03d' $((RANDOM % 950 + 50)))"
  kill -KILL "$pid" 2>/dev/null || fail "the game ended before kill $k:"$'\n'"$(grep '^farm: ' "$work/game.txt")"
  wait "$pid" 2>/dev/null || true
  checkFiles "after kill $k"
  [ -z "$(temporaries)" ] || cut=$((cut + 1))

  # The next start reads every file without a complaint and clears what the kill left, and every
  # purchase in the store's journal has been credited exactly once: only they give rubies.
  bought=0
  [ ! -f "$save/Purchases.json" ] || bought=$(grep -c '"transaction"' "$save/Purchases.json" || true)
  printf 'frames 1\ntap "FieldUI/Мельница/Вернуть"\nexpect text HUD/Rybi "%d"\n' \
    $((5 + 100 * bought)) >"$work/start.play"
  "${farm[@]}" --utc $((1798070400 + k * 100000 + 90000)) --script "$work/start.play" --dump "$work/dump.json" >"$work/start.txt" 2>&1 ||
    fail "the start after kill $k failed:"$'\n'"$(cat "$work/start.txt")"
  complaints=$(grep -E '^    "(warning|error): ' "$work/dump.json" |
    grep -v 'left by a write cut short' || true)
  [ -z "$complaints" ] || fail "the start after kill $k complained:"$'\n'"$complaints"
  grep -q '"есть файл"' "$work/dump.json" || fail "the start after kill $k found no Resources.json"
  left=$(temporaries)
  [ -z "$left" ] || fail "the start after kill $k left the temporary $left"
  checkFiles "after the start after kill $k"

  # After the next kill the files hold what they hold now or what that run writes.
  rm -rf "$witness"
  while IFS= read -r -d '' file; do
    rel=${file#"$save"/}
    mkdir -p "$witness/${rel//\//%}"
    cp "$file" "$witness/${rel//\//%}/now"
  done < <(find "$save" -type f -print0)
done
echo "crash test: $kills kills during saves ($cut left a temporary file, cleared at the next start);"
echo "crash test: every file held a text the game wrote to it, and the next start loaded it"
echo "crash test: each of the $bought purchases in the store's journal was credited once"
