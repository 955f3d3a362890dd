#pragma once
// What the player does, frame by frame. The window (or a play script) feeds it between frames;
// game code only reads it. "Down" and "up" hold for the one frame that follows the change and are
// cleared when that frame ends; "held" lasts from the press to the release.
#include <set>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace farm {

enum class PointerButton { Primary = 0, Secondary = 1 };  // the left and right mouse buttons

class Input {
 public:
  static constexpr std::string_view kScrollAxis = "Mouse ScrollWheel";
  static constexpr float kScrollStep = 0.1f;  // one notch of the wheel

  // Reading, for game code.
  bool buttonDown(PointerButton button) const { return state(button).down; }
  bool buttonHeld(PointerButton button) const { return state(button).held; }
  bool buttonUp(PointerButton button) const { return state(button).up; }
  Vector2 pointer() const { return pointer_; }  // screen pixels, origin at the bottom left
  int touchCount() const { return touches_; }
  float axis(std::string_view name) const;  // "Mouse ScrollWheel"; 0 for any other name
  bool keyDown(std::string_view key) const { return keys_.contains(key); }

  // Feeding, for the window and the play script.
  void press(PointerButton button);
  void release(PointerButton button);
  void movePointer(Vector2 position) { pointer_ = position; }
  void scroll(float notches) { scroll_ += notches * kScrollStep; }
  void pressKey(std::string key) { keys_.insert(std::move(key)); }
  void setTouchCount(int touches) { touches_ = touches < 0 ? 0 : touches; }
  void endFrame();  // the edges of this frame are over

 private:
  struct Button {
    bool down = false, held = false, up = false;
  };
  const Button& state(PointerButton b) const { return buttons_[int(b)]; }

  Button buttons_[2];
  Vector2 pointer_{0.0f};
  int touches_ = 0;
  float scroll_ = 0;
  std::set<std::string, std::less<>> keys_;
};

}  // namespace farm
