/*
 * Turns SDL events into pointer, button, key, scroll and touch calls on the engine's input. Mouse
 * positions come in window units and touches as fractions of the window, both from the top; they
 * leave as drawable pixels counted from the bottom, scaled by the sizes last given to
 * setWindowSize. The first finger down acts as the primary button until it lifts, while further
 * fingers change only the touch count.
 */
#include "platform/window/input_feed.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/input.h"

namespace farm {
namespace {

std::string keyName(SDL_Keycode key) {
  std::string name = SDL_GetKeyName(key);
  // The cast matters because tolower is undefined for negative values, which the bytes of a
  // non-ASCII key name can be.
  for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

bool isButton(Uint8 button, PointerButton& which) {
  if (button == SDL_BUTTON_LEFT)
    which = PointerButton::Primary;
  else if (button == SDL_BUTTON_RIGHT)
    which = PointerButton::Secondary;
  else
    return false;
  return true;
}

}  // namespace

void InputFeed::setWindowSize(int width, int height, int pixelWidth, int pixelHeight) {
  // At least 1, so that fromWindow does not divide by zero.
  window_ = Vector2(std::max(width, 1), std::max(height, 1));
  pixels_ = Vector2(std::max(pixelWidth, 1), std::max(pixelHeight, 1));
}

Vector2 InputFeed::fromWindow(float x, float y) const {
  // With a 1280 by 720 window of 2560 by 1440 pixels the scale is 2, and (100, 50) becomes (200,
  // 1340).
  const Vector2 scale = pixels_ / window_;
  return {x * scale.x, pixels_.y - y * scale.y};
}

Vector2 InputFeed::fromTouch(float x, float y) const {
  return {x * pixels_.x, (1.0f - y) * pixels_.y};
}

bool InputFeed::isPointerOrKey(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      return true;
    default:
      return false;
  }
}

void InputFeed::handle(const SDL_Event& event) {
  PointerButton button{};
  switch (event.type) {
    case SDL_MOUSEMOTION:
      // SDL also turns touches into mouse events; the fingers are read from their own events.
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        input_.movePointer(fromWindow(float(event.motion.x), float(event.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || !isButton(event.button.button, button)) break;
      // The pointer moves first so that the press or release happens at the event's own position.
      input_.movePointer(fromWindow(float(event.button.x), float(event.button.y)));
      event.type == SDL_MOUSEBUTTONDOWN ? input_.press(button) : input_.release(button);
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which != SDL_TOUCH_MOUSEID)
        input_.scroll(float(event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y
                                                                            : event.wheel.y));
      break;
    case SDL_FINGERDOWN:
      fingerDown(event);
      break;
    case SDL_FINGERMOTION:
      if (event.tfinger.fingerId == primaryFinger_)
        input_.movePointer(fromTouch(event.tfinger.x, event.tfinger.y));
      break;
    case SDL_FINGERUP:
      fingerUp(event);
      break;
    case SDL_KEYDOWN:
      if (!event.key.repeat) input_.pressKey(keyName(event.key.keysym.sym));
      break;
    default:
      break;
  }
}

void InputFeed::fingerDown(const SDL_Event& event) {
  fingers_.push_back(event.tfinger.fingerId);
  input_.setTouchCount(int(fingers_.size()));
  // Only a finger that lands alone becomes primary. If it lifts while a second stays down, neither
  // the second nor a newcomer takes over until all are up.
  if (fingers_.size() != 1) return;
  primaryFinger_ = event.tfinger.fingerId;
  input_.movePointer(fromTouch(event.tfinger.x, event.tfinger.y));
  input_.press(PointerButton::Primary);
}

void InputFeed::fingerUp(const SDL_Event& event) {
  std::erase(fingers_, event.tfinger.fingerId);
  input_.setTouchCount(int(fingers_.size()));
  if (event.tfinger.fingerId != primaryFinger_) return;
  primaryFinger_ = -1;
  // Moves to where the finger left before releasing, as with the mouse.
  input_.movePointer(fromTouch(event.tfinger.x, event.tfinger.y));
  input_.release(PointerButton::Primary);
}

}  // namespace farm
