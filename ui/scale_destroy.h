#pragma once
#include "platform/component.h"

namespace farm {

// Shrinks its object away and then removes it, once `destroy` is set.
class ScaleDestroy : public Component {
 public:
  static constexpr std::string_view typeName = "ScaleDestroy";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  float size = 1.25f;
  float time = 0;
  float onTime = 0;  // seconds before the shrinking begins
  bool destroy = false;
};

}  // namespace farm
