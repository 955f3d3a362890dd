#pragma once
// A rectangle of the user interface. Its screen position, in pixels from the bottom left of the
// screen, is its object's world position (x, y); the rectangle is centred there and is `size`
// scaled by the object's world scale, so a scale of (0, 1, 1) leaves it no width: it is neither
// drawn nor hit. Images (image.h), labels (text.h) and buttons (button.h) on the same object
// fill it.
#include <string_view>

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace farm {

class UIElement : public Component {
 public:
  static constexpr std::string_view typeName = "UIElement";
  void visit(FieldVisitor& v) override {
    v("size", size);
    v("order", order);
    if (size.x < 0 || size.y < 0) v.refuse("size", "must not be negative");
  }

  Vector2 size{100.0f, 100.0f};  // width and height in pixels, before scaling
  int order = 0;  // higher orders are drawn over lower ones; among equals, later objects on top

  Vector2 position() const { return Vector2(transform().position()); }
  Rect rect() const;  // on the screen, from the bottom left
  // Drawn and hit: active, enabled and with some area.
  bool shown() const;
};

}  // namespace farm
