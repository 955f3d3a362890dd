/*
 * Gathers the farm's timers into one snapshot and works out from it what is done at a given
 * moment. `readFarmTimers` lists the scene's objects once and finds the locations, beds and builds
 * through them, while `peek` supplies the stored records. The forecasts use only the snapshot, a
 * time and, where local time matters, a clock, so the same snapshot can be asked about several
 * moments without reading again. Beds and builds are grouped by name, but each location keeps its
 * own entry.
 */
#include "planner/farm_timers.h"

#include <algorithm>
#include <set>

#include "crops/harvest.h"
#include "platform/engine.h"
#include "quests/add_energy.h"
#include "state/counts.h"
#include "state/game_paths.h"
#include "state/json_helper.h"
#include "state/name_markers.h"
#include "state/record_file.h"

namespace farm {
namespace {

// A file's record as the game would read it, from the file or, when that is missing or damaged,
// from its previous content; nothing when neither gives one. A look neither makes, mends nor
// reports a file: its owner does that when it reads it.
template <class T>
std::optional<T> peek(Engine& engine, const std::optional<std::string>& path) {
  if (!path) return std::nullopt;
  for (const std::string& candidate : {*path, previousPath(*path)}) {
    if (!engine.files.exists(candidate)) continue;
    const std::optional<std::string> text = engine.files.readText(candidate);
    std::string error;
    // Made anew for each candidate, so fields filled in by a failed parse do not leak into the
    // record read from the previous content.
    T record;
    if (text && fromJsonText(*text, record, error)) return record;
  }
  return std::nullopt;
}

// Without a board there are no quests at all. Otherwise the list is fitted to the board's slots:
// with 3 slots, 5 stored quests are cut to 3 and 1 stored quest is filled up to 3.
std::vector<LoadQuests::Quest> questsOf(Engine& engine, const LoadQuests* board) {
  if (!board) return {};
  auto stored = peek<LoadQuests::Quests>(engine, gameFilePath(engine, GameFile::Quests));
  std::vector<LoadQuests::Quest> quests = stored ? stored->items : std::vector<LoadQuests::Quest>{};
  // A slot without a stored quest gets one available at once when the board is built.
  quests.resize(board->listParent.size());
  return quests;
}

using Objects = std::vector<GameObject*>;

std::vector<FarmTimers::Location> locationsOf(Engine& engine, const Objects& objects) {
  std::vector<FarmTimers::Location> locations;
  std::set<std::string> ids;
  for (const GameObject* object : objects) {
    const std::string name = locationPart(object->name());
    if (name.empty()) continue;
    const std::string id = objectId(object->name());
    // Objects with the same id share one file, so only the first is taken; otherwise its queue
    // would be counted twice.
    if (id.empty() || !ids.insert(id).second) continue;
    const auto data = peek<Locations::LocationsData>(
        engine, idFilePath(engine.files.directories, IdFile::Location, id));
    // A location whose file gives no record is still listed, with an empty queue.
    locations.push_back({name, data ? data->items : std::vector<Locations::LocationsItem>{}});
  }
  return locations;
}

std::vector<FarmTimers::Bed> bedsOf(const Objects& objects) {
  std::vector<FarmTimers::Bed> beds;
  for (const GameObject* object : objects)
    if (const auto* bed = object->getComponent<Harvest>(); bed && bed->planted)
      beds.push_back({bed->plantName, bed->startTime, bed->needSeconds});
  return beds;
}

// The builds of Buildings.json whose buildings stand on the field: the others the game drops.
std::vector<SpawnBuildings::Player> buildsOf(Engine& engine, const Objects& objects) {
  auto records = peek<JsonHelper<SpawnBuildings::Player>::Wrapper>(
      engine, gameFilePath(engine, GameFile::Buildings));
  if (!records || records->Items.empty()) return {};
  // `ids` holds the ids of the records and `placed` those also met on the field. Only the id has
  // to agree, not the whole name, and records with the same id stay or go together.
  std::set<std::string, std::less<>> ids, placed;
  for (const SpawnBuildings::Player& record : records->Items) ids.insert(objectId(record.name));
  for (const GameObject* object : objects)
    if (const auto id = ids.find(objectId(object->name())); id != ids.end()) placed.insert(*id);
  std::erase_if(records->Items, [&placed](const SpawnBuildings::Player& record) {
    return !placed.contains(objectId(record.name));
  });
  return records->Items;
}

// Counts one more of `name`, done or not.
void tally(std::vector<FarmAt::Tally>& tallies, const std::string& name, bool done) {
  // A linear search over a vector keeps the names in the order they first come, which a sorted map
  // would lose.
  auto it = std::find_if(tallies.begin(), tallies.end(),
                         [&name](const FarmAt::Tally& t) { return t.name == name; });
  if (it == tallies.end()) it = tallies.insert(it, FarmAt::Tally{name});
  ++it->of;
  if (done) ++it->done;
}

}  // namespace

FarmTimers readFarmTimers(Engine& engine, const AddEnergy* energy, const LoadQuests* board) {
  // Needs a current scene. The one list serves locations, beds and builds, so all three describe
  // the same set of objects.
  const Objects objects = engine.scene()->allObjects();
  return {readFarmEnergy(engine, energy), questsOf(engine, board), locationsOf(engine, objects),
          bedsOf(objects), buildsOf(engine, objects)};
}

// Both labels must hold a count, but the stamp may be empty: `farmAt` then gives the stored count
// unchanged.
std::optional<FarmTimers::Energy> readFarmEnergy(Engine& engine, const AddEnergy* energy) {
  if (!energy || !energy->energy || !energy->maxEnergy) return std::nullopt;
  const auto have = parseCount(energy->energy->text), most = parseCount(energy->maxEnergy->text);
  if (!have || !most) return std::nullopt;
  return FarmTimers::Energy{
      *have, *most, AddEnergy::parseStamp(engine.prefs.getString(std::string(kEnergyStampKey)))};
}

FarmAt farmAt(const FarmTimers& timers, std::int64_t at, const Clock& clock) {
  FarmAt farm;
  if (const auto& e = timers.energy) {
    farm.energy =
        e->stamp ? AddEnergy::caughtUp(e->have, e->most, *e->stamp, clock.localAt(at)) : e->have;
    farm.maxEnergy = e->most;
  }
  farm.quests = timers.quests.size();
  farm.questsAvailable = std::size_t(std::count_if(
      timers.quests.begin(), timers.quests.end(),
      [at](const LoadQuests::Quest& quest) { return LoadQuests::available(quest, at); }));
  for (const FarmTimers::Location& location : timers.locations) {
    const auto finished = std::count_if(
        location.queue.begin(), location.queue.end(),
        [at](const Locations::LocationsItem& item) { return Locations::finished(item, at); });
    farm.locations.push_back({location.name, std::size_t(finished), location.queue.size()});
  }
  for (const FarmTimers::Bed& bed : timers.beds)
    tally(farm.crops, bed.crop, Harvest::ripeBy(bed.startTime, bed.needSeconds, at));
  for (const SpawnBuildings::Player& build : timers.builds)
    tally(farm.buildings, build.building, SpawnBuildings::built(build, double(at)));
  return farm;
}

std::optional<std::int64_t> energyFullAt(const FarmTimers& timers, std::int64_t now,
                                         const Clock& clock) {
  const auto& e = timers.energy;
  if (!e) return std::nullopt;
  // Tested before the stamp, because energy that is already full needs no moment to count from.
  if (e->have >= e->most) return now;
  if (!e->stamp) return std::nullopt;
  // The whole minutes after the stamp that bring the energy to the maximum, counted on from the
  // minute the clock shows now.
  const LocalDateTime local = clock.localAt(now);
  constexpr std::int64_t kRate = AddEnergy::kUnitsPerMinute;
  // Adding `kRate` - 1 rounds the division up: at a rate of 2, say, 7 missing units take (7 + 1) /
  // 2 = 4 minutes. Widening first keeps the difference from overflowing 32 bits.
  const std::int64_t needed = (std::int64_t(e->most) - e->have + kRate - 1) / kRate;
  const std::int64_t ahead = needed - AddEnergy::minutesSince(*e->stamp, local);
  // Taking off the seconds goes back to the start of the minute shown. At 12:00:40 with 3 minutes
  // ahead, now - 40 + 180 is 12:03:00. Nothing left to wait for gives `now`, not a past moment.
  return ahead <= 0 ? now : now - local.second + ahead * 60;
}

std::optional<std::int64_t> nextQuestAt(const FarmTimers& timers, std::int64_t now) {
  std::optional<std::int64_t> next;
  // The quests need not be sorted by time: of two still to come at 300 and 200, the result is 200.
  for (const LoadQuests::Quest& quest : timers.quests)
    if (!LoadQuests::available(quest, now) && (!next || quest.time < *next)) next = quest.time;
  return next;
}

}  // namespace farm
