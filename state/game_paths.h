#pragma once
// Where each of the game's files lives. The phone keeps every file in the persistent-data folder;
// the desktop keeps the ledger, the layout, the garden and the buildings under construction in the
// data folder, the production file in the persistent-data folder, and the rest under the
// streaming-assets folder's Locations.
// Every operation computes its path anew, so a change of folders takes effect at once.
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace farm {

class Engine;

// The files with fixed names. Pose.json, the pose saver's, lies beside Save.json, by the same rule.
enum class GameFile {
  Resources,
  Save,
  Garden,
  ResourceProduction,
  SceneObjects,
  Quests,
  Buildings,
  Pose
};
// The files named after an object id: a location's and a crop bed's.
enum class IdFile { Location, Bed };

std::string_view fileName(GameFile file);  // "Resources.json"
std::string gameFilePath(const Directories& directories, GameFile file);
std::string gameFilePath(const Engine& engine, GameFile file);

// Why an object id cannot name a file inside its folder (text that is not valid UTF-8, a path
// separator, "..", a leading dot, a control character or ':', or the name of one of the game's own
// files, the preferences included); empty when it can. The empty id is allowed: its file is
// ".json".
std::string idFileRefusal(std::string_view id);
// nullopt for a refused id; the engine's form logs why.
std::optional<std::string> idFilePath(const Directories& directories, IdFile file,
                                      std::string_view id);
std::optional<std::string> idFilePath(Engine& engine, IdFile file, std::string_view id);

// The texts written when a file is missing: "{\"Items\":[]}"; "{\"items\":[]}" for Quests; none
// (empty) for Pose.json, which only a pose save makes.
std::string_view defaultText(GameFile file);
inline constexpr std::string_view kNewLocationText =
    "{\"items\":[], \"numberOfSlots\": 2, \"emptySlots\": 2, \"level\": 1 }";

}  // namespace farm
