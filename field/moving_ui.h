#pragma once
// A button that looks pressed in: each `SetIsMoving` shrinks it to 0.8 when `status` is true and
// restores it to full size when false, then flips `status`.
#include <string_view>

#include "platform/component.h"

namespace farm {

class MovingUI : public Component {
 public:
  static constexpr std::string_view typeName = "MovingUI";
  static constexpr float kPressedScale = 0.8f;
  static void operations(Operations<MovingUI>& o) { o("SetIsMoving", &MovingUI::SetIsMoving); }
  void visit(FieldVisitor& v) override { v("status", status); }

  void SetIsMoving();

  bool status = false;  // what the next press does: true shrinks
};

}  // namespace farm
