#pragma once
// The engine's pointer handling, once a frame after the physics steps and before the frame
// steps. A primary press goes to the UI when the topmost UI element under the pointer belongs to
// a button (the button is on the element's object or on an ancestor, so a label on a button
// does not hide it); otherwise the frame's pointer hit (Engine::pointerHit, the main camera's ray
// through the pointer) finds the nearest volume on the default layers and every enabled component
// of that volume's object gets onPointerDown.
// A click is a primary press and release on the same topmost button; its wired calls run in
// order. Whether any UI element was under the pointer at the press is kept for the rest of the
// frame, so that game code sees the press as the UI's even when a click in the same frame has
// hidden the element.
#include "platform/object.h"

namespace farm {

class Engine;

class PointerEvents {
 public:
  void dispatch(Engine& engine);
  void clear() {
    pressed_ = {};
    uiTookPress_ = false;
  }
  bool uiTookPress() const { return uiTookPress_; }  // this frame's primary press

 private:
  void press(Engine& engine);
  void release(Engine& engine);
  ObjectRef pressed_;  // the button that took the last primary press
  bool uiTookPress_ = false;
};

}  // namespace farm
