#pragma once
// Keeps the move-mode button true to the ledger's move mode however it was switched: by the
// button itself, or by a long press on the field, which switches the mode without it. When the
// mode differs from what the button shows, the button's MoveColor and MovingUI are set as its own
// press would have set them, its `overlay` (the control that switches the mode off) is shown
// while the mode is on, and its label reads `onText` or `offText`.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

class MoveModeLook : public Component {
 public:
  static constexpr std::string_view typeName = "MoveModeLook";
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  ObjectRef overlay;
  std::string onText;
  std::string offText;

 private:
  void show(bool on);  // the button's parts as its own press would leave them
};

}  // namespace farm
