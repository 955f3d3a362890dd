#pragma once
// Moves the texture across its object's renderer by `speed` a second, in texture widths and
// heights, so that water flows. The offset stays within [0, 1).
#include <string_view>

#include "platform/component.h"

namespace farm {

class ScrollUV : public Component {
 public:
  static constexpr std::string_view typeName = "ScrollUV";
  void visit(FieldVisitor& v) override { v("speed", speed); }
  void frameStep() override;

  Vector2 speed{0.05f, 0.0f};
};

}  // namespace farm
