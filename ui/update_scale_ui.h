#pragma once
#include <vector>

#include "platform/component.h"

namespace farm {

// Makes a group of hint objects pulse: their uniform scale grows and shrinks a step at a time on
// every physics step while `on` is true.
class UpdateScaleUI : public Component {
 public:
  static constexpr std::string_view typeName = "UpdateScaleUI";
  static void operations(Operations<UpdateScaleUI>& o) { o("setOn", &UpdateScaleUI::setOn); }
  void visit(FieldVisitor& v) override;
  void physicsStep() override;

  void setOn(bool st) { on = st; }

  std::vector<ObjectRef> list;
  float maxSize = 1.1f;
  float minSize = 1.0f;
  float size = 1.0f;
  float step = 0.05f;
  bool on = true;

 private:
  bool status = true;  // growing
};

}  // namespace farm
