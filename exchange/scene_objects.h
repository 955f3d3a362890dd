#pragma once
// Keeps used-up producers away: when the scene starts, every listed producer whose name is in
// SceneObjects.json is deactivated. Producers that are not listed come back whatever the file
// holds.
#include <map>
#include <string>
#include <vector>

#include "exchange/used_up_file.h"
#include "platform/component.h"

namespace farm {

class SceneObjects : public Component {
 public:
  static constexpr std::string_view typeName = "SceneObjects";
  static void operations(Operations<SceneObjects>& o);
  void visit(FieldVisitor& v) override;
  void start() override;

  using Player = UsedUpRecord;  // a record of SceneObjects.json

  // Deactivates every listed producer named in the file (made empty when missing). A file that
  // cannot be read deactivates nothing and is kept.
  void Load();
  // Controls.
  void Save();   // the file becomes the names of every listed producer, in list order
  void Clear();  // deactivates every listed producer; the file is not touched

  std::vector<ObjectRef> sceneObjects;  // the producers that can be used up
  std::string path;                     // of SceneObjects.json, from the game's folders
  std::string data;                     // the text last read from it

 private:
  // The listed producers' names when the scene started: one that has been removed since, or
  // renamed while it shrinks away, is saved under the name it had.
  std::map<ObjectId, std::string> startNames_;
};

}  // namespace farm
