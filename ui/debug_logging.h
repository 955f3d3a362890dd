#pragma once
// Log lines for finding one's way in a scene: where the pointer went down, and what an object
// was told of touches.
#include "platform/component.h"

namespace farm {

// Logs 111111111111 and the pointer's screen x whenever the primary button goes down.
class Position : public Component {
 public:
  static constexpr std::string_view typeName = "Position";
  void frameStep() override;
};

// Logs the name of each touch operation invoked on it, and "OnMouseDown" when the pointer goes
// down on its object.
class OnTouchObject : public Component {
 public:
  static constexpr std::string_view typeName = "OnTouchObject";
  static void operations(Operations<OnTouchObject>& o) {
    o("OnTouchDown", &OnTouchObject::OnTouchDown);
    o("OnTouchUp", &OnTouchObject::OnTouchUp);
    o("OnTouchDrag", &OnTouchObject::OnTouchDrag);
  }
  void OnTouchDown();
  void OnTouchUp();
  void OnTouchDrag();
  void onPointerDown() override;
};

}  // namespace farm
