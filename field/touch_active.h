#pragma once
// Sets the ledger's touch flag from a control.
#include <string_view>

#include "platform/component.h"

namespace farm {

class TouchActive : public Component {
 public:
  static constexpr std::string_view typeName = "TouchActive";
  static void operations(Operations<TouchActive>& o) { o("Status", &TouchActive::Status); }
  void visit(FieldVisitor& v) override { v("resources", resources); }

  void Status(bool status);

  ObjectRef resources;  // the ledger's object
};

}  // namespace farm
