#pragma once
// Brings the placed objects back when the scene starts: one clone of its template per record of
// Save.json, at the stored place. It also tells the report service whether this is the game's
// first start, shows the move control once something is placed and, on an empty field, makes
// the first-time hints pulse.
#include <string>
#include <vector>

#include "field/layout_file.h"
#include "platform/component.h"

namespace farm {

class LoadObjects : public Component {
 public:
  static constexpr std::string_view typeName = "LoadObjects";
  using Player = LayoutRecord;
  void visit(FieldVisitor& v) override;
  void start() override { Load(); }

  void Load();

  ObjectRef PrefabsParent;          // where the clones go
  ObjectRef moveUI;                 // shown once the layout holds a record
  std::vector<ObjectRef> listHelp;  // first-time hints
  std::vector<ObjectRef> all;       // the templates that can be restored
  std::string path;                 // of Save.json
  std::string data;                 // the text last read from it

 private:
  void restore(const LayoutRecord& record, const std::vector<std::string>& keys);  // of `all`
};

}  // namespace farm
