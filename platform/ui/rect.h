#pragma once
#include "platform/math.h"

namespace farm {

// A rectangle of the screen in pixels: its corner nearest the origin, and its size. UI elements
// count from the bottom left of the screen, the immediate-mode UI from the top left.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  // Half-open, so a rectangle without width or height contains no point.
  bool contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  Vector2 centre() const { return {x + width / 2, y + height / 2}; }
  bool operator==(const Rect&) const = default;
};

}  // namespace farm
