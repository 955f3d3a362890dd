#include "platform/ui/ui_element.h"

namespace farm {

Rect UIElement::rect() const {
  const Vector2 extent = size * glm::abs(Vector2(transform().lossyScale()));
  const Vector2 corner = position() - extent * 0.5f;
  return {corner.x, corner.y, extent.x, extent.y};
}

bool UIElement::shown() const {
  const Rect r = rect();
  return enabled() && !removed() && gameObject().activeInHierarchy() && r.width > 0 && r.height > 0;
}

}  // namespace farm
