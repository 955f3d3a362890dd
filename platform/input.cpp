#include "platform/input.h"

namespace farm {

float Input::axis(std::string_view name) const { return name == kScrollAxis ? scroll_ : 0.0f; }

void Input::press(PointerButton button) {
  Button& b = buttons_[int(button)];
  if (b.held) return;
  b.down = true;
  b.held = true;
}

void Input::release(PointerButton button) {
  Button& b = buttons_[int(button)];
  if (!b.held) return;
  b.held = false;
  b.up = true;
}

void Input::endFrame() {
  for (Button& b : buttons_) b.down = b.up = false;
  scroll_ = 0;
  keys_.clear();
}

}  // namespace farm
