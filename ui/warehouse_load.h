#pragma once
// Keeps the warehouse panel's labels showing the ledger's counts: a routine copies each count
// once a second, from the first frame on. Its routine ends with the panel's object (closing the
// panel ends it), so whoever opens the panel asks for a new one with SetStatus(false).
#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui/text.h"

namespace farm {

class WarehouseLoad : public Component {
 public:
  static constexpr std::string_view typeName = "WarehouseLoad";
  static void operations(Operations<WarehouseLoad>& o) {
    o("SetStatus", &WarehouseLoad::SetStatus);
  }
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  // False starts one more refresh routine on the next frame; those running go on.
  void SetStatus(bool st) { status = st; }
  Routine Refresh();

  std::vector<Ref<Text>> list;  // each named after a resource of the ledger
  bool status = false;          // a refresh routine has been started
  ObjectRef resources;          // the ledger, looked up at every refresh

 private:
  void refresh();
};

}  // namespace farm
