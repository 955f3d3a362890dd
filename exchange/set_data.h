#pragma once
// Stages the object being bought in the ledger: every frame its name, world position and
// rotation, until the layout file has taken it (the ledger's `clear`), which releases this
// component and empties the staged name. An object that goes while still staged takes its name
// out of the ledger too, so that nothing appends it to the layout afterwards.
#include <string_view>

#include "platform/component.h"

namespace farm {

class SetData : public Component {
 public:
  static constexpr std::string_view typeName = "SetData";
  void visit(FieldVisitor& v) override { v("resources", resources); }
  void start() override;
  void frameStep() override;
  void onDestroy() override;

  ObjectRef resources;  // the ledger
};

}  // namespace farm
