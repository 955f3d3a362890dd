#pragma once
// A rectangle of the user interface, laid out in its parent's rectangle. The parent's rectangle
// is that of the nearest object above with a UI element; an object between them without one
// passes its parent's rectangle on, moved by its position and scaled by its scale. An object
// with a canvas scaler (canvas_scaler.h) is laid out in the whole screen, in the canvas's units;
// outside any canvas, a root hangs from the screen's bottom left corner, in pixels.
//
// The anchors are points of the parent's rectangle, as fractions of it ([0, 0] its bottom left,
// [1, 1] its top right): together they pin the element to a corner, an edge or the middle;
// apart on an axis they stretch it with the parent. The element is as large as the anchors'
// span plus `size`, and its pivot lies at the object's local position (x, y) from the anchors'
// point at the pivot's fractions. So with the anchors and the pivot at [1, 1] and a position of
// [-10, -10] the element keeps its top right corner 10 units in from the parent's; with
// anchors [0, 0] and [1, 0] and a size of [-20, 40] it is a 40-unit bar along the bottom edge,
// 10 units in from either side. The object's scale scales the element about its pivot.
//
// The defaults put the pivot at the centre and the anchors at the parent's middle: a child's
// position counts from its parent's centre, and a root's outside a canvas is its centre on the
// screen. Images (image.h), labels (text.h) and buttons (button.h) on the same object fill it.
#include <string_view>

#include "platform/component.h"
#include "platform/ui/rect.h"

namespace farm {

class UIElement : public Component {
 public:
  static constexpr std::string_view typeName = "UIElement";
  void visit(FieldVisitor& v) override;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};     // (0, 0) the element's bottom left, (1, 1) its top right
  Vector2 size{100.0f, 100.0f};  // added to the anchors' span, in units before scaling
  int order = 0;  // higher orders are drawn over lower ones; among equals, later objects on top
  bool raycastTarget = true;  // false: drawn, but never under the pointer (a floating marker)

  Rect rect() const;          // laid out, on the screen in pixels from the bottom left
  Vector2 position() const;   // the pivot, on the screen
  float screenScale() const;  // screen pixels a unit of its height (for its label's size)
  // Moves the object so that the pivot lies on that screen point (a panel shown at the pointer).
  void moveTo(Vector2 screen);
  // Moves the object the least so that its rectangle lies within `area` (on the screen); one
  // larger than the area keeps its top left corner within.
  void keepWithin(const Rect& area);
  // Drawn and hit: active, enabled and with some area.
  bool shown() const;
};

}  // namespace farm
