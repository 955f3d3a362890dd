#pragma once
// Adds the object being bought, as the ledger stages it, to the layout file.
#include <string>
#include <vector>

#include "field/layout_file.h"
#include "platform/component.h"

namespace farm {

class SaveObjects : public Component {
 public:
  static constexpr std::string_view typeName = "SaveObjects";
  using Player = LayoutRecord;
  static void operations(Operations<SaveObjects>& o) { o("Save", &SaveObjects::Save); }
  void visit(FieldVisitor& v) override;
  void start() override;

  // Appends the staged object, name as staged, and tells the ledger it is in (`clear`). With
  // nothing staged it appends nothing; a missing or unreadable file is left as it is.
  void Save();

  std::vector<ObjectRef> all;
  std::string path;  // of Save.json
  std::string data;  // the text last read from it
  ObjectRef resources;
};

}  // namespace farm
