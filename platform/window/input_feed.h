#pragma once
// The player's mouse, touch and keys, from SDL events into the engine's input: the left and right
// mouse buttons are the primary and secondary buttons, the first finger down is the primary
// pointer while it stays down, the wheel is the "Mouse ScrollWheel" axis, and keys are named by
// SDL's key names in lower case ("a", "space", "escape", "left shift"). Positions are pixels of the
// drawing surface with the origin at the bottom left.
#include <vector>

#include "platform/math.h"

union SDL_Event;

namespace farm {

class Input;

class InputFeed {
 public:
  explicit InputFeed(Input& input) : input_(input) {}

  // The window's size in SDL's units and in pixels; mouse positions come in the first.
  void setWindowSize(int width, int height, int pixelWidth, int pixelHeight);
  void handle(const SDL_Event& event);
  static bool isPointerOrKey(const SDL_Event& event);

 private:
  Vector2 fromWindow(float x, float y) const;
  Vector2 fromTouch(float x, float y) const;  // SDL gives fingers in 0..1 of the window
  void fingerDown(const SDL_Event& event);
  void fingerUp(const SDL_Event& event);

  Input& input_;
  Vector2 window_{1.0f};
  Vector2 pixels_{1.0f};
  std::vector<long long> fingers_;  // down, in the order they touched
  long long primaryFinger_ = -1;    // the finger that drives the primary pointer, or -1
};

}  // namespace farm
