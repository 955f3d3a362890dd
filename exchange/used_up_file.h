#pragma once
// SceneObjects.json, the used-up producers: the full name of each producer the player has used
// up, in the order they went, so that it stays away when the scene starts again. The click
// exchange appends a name; `SceneObjects` reads the names when the scene starts and may write the
// whole list anew.
#include <optional>
#include <string>
#include <vector>

#include "state/record_file.h"

namespace farm {

class Engine;

struct UsedUpRecord {
  std::string name;
  template <class V>
  void fields(V& v) {
    v("name", name);
  }
};
using UsedUpRecords = std::vector<UsedUpRecord>;

// `path` and `data` are the caller's: the file's path and the text it last read. A missing file
// is made empty; one that cannot be read or parsed gives nullopt, logged, and is left as it is.
std::optional<UsedUpRecords> readUsedUp(Engine& engine, std::string& path, std::string& data,
                                        const ReadRules& rules = {});
bool writeUsedUp(Engine& engine, std::string& path, std::string& data,
                 const UsedUpRecords& records);
// Adds `name` at the end; false when the file cannot be read, parsed or written, and it is then
// left as it was.
bool appendUsedUp(Engine& engine, const std::string& name, std::string& data);

}  // namespace farm
