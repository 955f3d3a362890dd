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

  struct Button {
    bool down = false, held = false, up = false;
    bool operator==(const Button&) const = default;
  };
  // Everything a frame reads, as one value: what a game's journal keeps of each frame.
  struct State {
    Button buttons[2];
    Vector2 pointer{0.0f};
    int touches = 0;
    float scroll = 0;
    std::set<std::string, std::less<>> keys;
    bool operator==(const State&) const = default;
  };

  // Reading, for game code.
  bool buttonDown(PointerButton button) const { return buttonState(button).down; }
  bool buttonHeld(PointerButton button) const { return buttonState(button).held; }
  bool buttonUp(PointerButton button) const { return buttonState(button).up; }
  Vector2 pointer() const { return state_.pointer; }  // screen pixels, origin at the bottom left
  int touchCount() const { return state_.touches; }
  float axis(std::string_view name) const;  // "Mouse ScrollWheel"; 0 for any other name
  bool keyDown(std::string_view key) const { return state_.keys.contains(key); }

  // Feeding, for the window and the play script.
  void press(PointerButton button);
  void release(PointerButton button);
  void movePointer(Vector2 position) { state_.pointer = position; }
  void scroll(float notches) { state_.scroll += notches * kScrollStep; }
  void pressKey(std::string key) { state_.keys.insert(std::move(key)); }
  void setTouchCount(int touches) { state_.touches = touches < 0 ? 0 : touches; }
  void endFrame();  // the edges of this frame are over

  // The whole state, for a journal to keep and a replay to give back.
  const State& state() const { return state_; }
  void restore(State state) { state_ = std::move(state); }
  // What a frame that follows one of `state` sees when nothing is fed in between.
  static State carriedOver(State state);

 private:
  const Button& buttonState(PointerButton b) const { return state_.buttons[int(b)]; }

  State state_;
};

}  // namespace farm
