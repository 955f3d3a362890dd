/*
 * Turns presses and releases into one-frame edges and a lasting held state.
 */
#include "platform/input.h"

namespace farm {

float Input::axis(std::string_view name) const {
  return name == kScrollAxis ? state_.scroll : 0.0f;
}

void Input::press(PointerButton button) {
  Button& b = state_.buttons[int(button)];
  // A repeated press while held makes no new edge.
  if (b.held) return;
  b.down = true;
  b.held = true;
}

void Input::release(PointerButton button) {
  Button& b = state_.buttons[int(button)];
  // Press and release within one frame leave both down and up set.
  if (!b.held) return;
  b.held = false;
  b.up = true;
}

void Input::endFrame() { state_ = carriedOver(std::move(state_)); }

Input::State Input::carriedOver(State state) {
  for (Button& b : state.buttons) b.down = b.up = false;
  state.scroll = 0;
  state.keys.clear();
  return state;
}

}  // namespace farm
