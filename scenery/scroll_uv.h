#pragma once
// Moves the texture across its object's renderer by `speed` a second, in texture widths and
// heights, from the offset the scene gave it, so that water flows. The offset stays within [0, 1).
#include <string_view>

#include "platform/component.h"

namespace farm {

class ScrollUV : public Component {
 public:
  static constexpr std::string_view typeName = "ScrollUV";
  void visit(FieldVisitor& v) override { v("speed", speed); }
  void earlyStart() override;
  void frameStep() override;

  Vector2 speed{0.05f, 0.0f};

 private:
  Vector2 from_{0.0f};
  double elapsed_ = 0;
};

}  // namespace farm
