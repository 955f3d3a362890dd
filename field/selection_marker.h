#pragma once
// Outlines the object the move controls act on: while the field controller's `canvasBlock` is
// shown for a selected object (`moveName`), the `marker` object lies flat on the ground under it,
// a little larger than its volume's footprint, and follows it as it is dragged; otherwise the
// marker is hidden.
#include <string_view>

#include "platform/component.h"

namespace farm {

class SelectionMarker : public Component {
 public:
  static constexpr std::string_view typeName = "SelectionMarker";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  ObjectRef marker;
  float margin = 0.3f;  // around the footprint, in world units on each side

 private:
  GameObject* selected() const;
};

}  // namespace farm
