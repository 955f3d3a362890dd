// The record codec on any text: a document it reads is written and read back to the same text,
// in both forms, for every record type of the game's files and for the pay request. Each file a
// new part of the game adds joins here with its record type.
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "construction/spawn_buildings.h"
#include "exchange/resource_production.h"
#include "exchange/scene_objects.h"
#include "field/layout_file.h"
#include "locations/locations.h"
#include "quests/load_quests.h"
#include "snapshots/saver_base.h"
#include "snapshots/scene_diff_serializer.h"
#include "state/json_helper.h"
#include "state/resources.h"

namespace farm {
namespace {

[[noreturn]] void differs(std::string_view what, const std::string& a, const std::string& b) {
  std::cerr << what << " differs after a write and a read:\n" << a << "\n---\n" << b << "\n";
  std::abort();
}

template <class Record>
void roundTrip(std::string_view text) {
  using Records = JsonHelper<Record>;
  std::string error;
  const auto records = Records::FromJson(text, error);
  if (!records) return;
  for (const bool pretty : {true, false}) {
    const std::string written = Records::ToJson(*records, pretty);
    const auto again = Records::FromJson(written, error);
    if (!again) differs("a record array", written, error);
    if (Records::ToJson(*again, pretty) != written)
      differs("a record array", written, Records::ToJson(*again, pretty));
  }
}

template <class Record>
void roundTripOne(std::string_view text) {
  Record record;
  std::string error;
  if (!fromJsonText(text, record, error)) return;
  const std::string written = toJsonText(record, false);
  Record again;
  if (!fromJsonText(written, again, error)) differs("a record", written, error);
  if (toJsonText(again, false) != written) differs("a record", written, toJsonText(again, false));
}

}  // namespace
}  // namespace farm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  roundTrip<Resources::Player>(text);
  roundTrip<LayoutRecord>(text);
  roundTrip<SceneObjects::Player>(text);
  roundTrip<ResourceProduction::Player>(text);
  roundTrip<SpawnBuildings::Player>(text);
  roundTripOne<Resources::Resource>(text);
  roundTripOne<Locations::LocationsData>(text);
  roundTripOne<LoadQuests::Quests>(text);
  roundTripOne<Pose>(text);
  roundTripOne<SceneDiffWrapper>(text);
  return 0;
}
