#pragma once
// A canvas: its object is laid out in the whole screen, measured in units of a reference
// resolution, and everything under it scales with the screen. The scale is the screen's shorter
// side over the reference's, so a 1280 × 720 design fills a 1920 × 1080 screen at 1.5 pixels a
// unit, and a phone held upright (720 × 1280) sees a canvas 720 units wide and 1280 high.
#include <algorithm>
#include <string_view>

#include "platform/component.h"

namespace farm {

class CanvasScaler : public Component {
 public:
  static constexpr std::string_view typeName = "CanvasScaler";
  void visit(FieldVisitor& v) override {
    v("referenceResolution", referenceResolution);
    if (!(referenceResolution.x > 0 && referenceResolution.y > 0))
      v.refuse("referenceResolution", "must be more than 0 on both sides");
  }

  Vector2 referenceResolution{1280.0f, 720.0f};

  // Screen pixels a unit of the canvas, on a screen of that size.
  float scaleFactor(Vector2 screen) const {
    return std::min(screen.x, screen.y) / std::min(referenceResolution.x, referenceResolution.y);
  }
};

}  // namespace farm
