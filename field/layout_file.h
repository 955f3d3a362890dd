#pragma once
// Save.json, the layout of the field: one record per object the player has placed, so that it
// comes back where it was when the game starts again. The objects are restored by `LoadObjects`,
// a bought object is added by `SaveObjects`, and the Garden controller records a move here.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"
#include "state/record_file.h"

namespace farm {

class Engine;
class GameObject;

inline constexpr std::string_view kQuestsHint = "Квесты";  // the hint left pulsing by a move

// One placed object: its full name with its markers (the object id says which object, the
// template key which template it is cloned from), and where it stands in the world. The
// rotation is kept, but a restored object takes its template's.
struct LayoutRecord {
  std::string name;
  Vector3 position{0.0f};
  Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
  template <class V>
  void fields(V& v) {
    v("name", name);
    v("position", position);
    v("rotation", rotation);
  }
};
using LayoutRecords = std::vector<LayoutRecord>;

// `path` and `data` are the caller's: the file's path and the text it last read. A read makes a
// missing file empty unless the rules say otherwise; nullopt, logged, when it cannot be read or
// parsed: the caller then writes nothing, and the player's layout stays as it is.
std::optional<LayoutRecords> readLayout(Engine& engine, std::string& path, std::string& data,
                                        const ReadRules& rules = {});
bool writeLayout(Engine& engine, std::string& path, std::string& data,
                 const LayoutRecords& records);

// Switches the pulsing of each first-time hint that has one.
void switchHints(const std::vector<ObjectRef>& listHelp,
                 const std::function<bool(const GameObject& hint)>& pulses);

// Records where the object named `moveName` now stands: its record (the one with its object id)
// is updated, or one is added. Every name in the file loses its "(Clone)". A first record also
// leaves only the "Квесты" hint pulsing. `path` and `data` are the Garden controller's.
void recordMove(Engine& engine, const std::string& moveName, const std::vector<ObjectRef>& listHelp,
                std::string& path, std::string& data);

}  // namespace farm
