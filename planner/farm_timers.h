#pragma once
// The farm's timers as the game keeps them, each a stored moment: the energy count with its stamp,
// the quests' times in Quests.json, the end times of every location's queue, the planting times
// of the crop beds, the ends of the buildings' builds in Buildings.json. They are read from the
// labels, the preferences, the files and the beds without changing any of them, and what is due
// by a moment is asked of the same rules the game itself goes by (LoadQuests::available,
// Locations::finished, AddEnergy::caughtUp, Harvest::ripeBy, SpawnBuildings::built), so a
// forecast and the game cannot disagree.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "construction/spawn_buildings.h"
#include "locations/locations.h"
#include "platform/clock.h"
#include "quests/load_quests.h"

namespace farm {

class AddEnergy;
class Engine;

struct FarmTimers {
  struct Energy {
    std::int32_t have = 0, most = 0;
    std::optional<LocalDateTime> stamp;  // none: the game has never run with this energy
  };
  struct Location {
    std::string name;  // the location part of its object's name: "Шахта"
    std::vector<Locations::LocationsItem> queue;
  };
  struct Bed {
    std::string crop;
    std::int64_t startTime = 0, needSeconds = 0;
  };
  std::optional<Energy> energy;
  std::vector<LoadQuests::Quest> quests;       // one a slot of the board
  std::vector<Location> locations;             // in scene order, one an object id
  std::vector<Bed> beds;                       // the planted ones, in scene order
  std::vector<SpawnBuildings::Player> builds;  // of the buildings that stand on the field
};

// What the timers read; the energy from `energy`'s labels, the quests for the slots of `board`
// (either may be missing), the locations of every object of the scene named with a location part
// and an object id, the crop beds of the scene and the builds of the buildings placed there.
FarmTimers readFarmTimers(Engine& engine, const AddEnergy* energy, const LoadQuests* board);
// Only the energy of those timers.
std::optional<FarmTimers::Energy> readFarmEnergy(Engine& engine, const AddEnergy* energy);

// The farm as it stands at a moment if nothing is done meanwhile: for the energy, what a start
// then would find.
struct FarmAt {
  // How many of something are done (finished, ripe, built) of how many there are.
  struct Tally {
    std::string name;
    std::size_t done = 0, of = 0;
  };
  std::optional<std::int32_t> energy, maxEnergy;
  std::size_t questsAvailable = 0, quests = 0;
  std::vector<Tally> locations;  // their queues, one a location
  std::vector<Tally> crops;      // the planted beds, in the order the crops first come
  std::vector<Tally> buildings;  // the builds, in the order the buildings first come
};
FarmAt farmAt(const FarmTimers& timers, std::int64_t at, const Clock& clock);

// The first whole minute from `now` on (Unix seconds) at which a start finds the energy full;
// `now` when it is full already, none without energy or a stamp to count from.
std::optional<std::int64_t> energyFullAt(const FarmTimers& timers, std::int64_t now,
                                         const Clock& clock);
// The time of the first quest still to come after `now`; none when every quest is available.
std::optional<std::int64_t> nextQuestAt(const FarmTimers& timers, std::int64_t now);

}  // namespace farm
