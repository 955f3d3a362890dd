#include "platform/ui/ui_element.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/ui/canvas_scaler.h"

namespace farm {
namespace {

// Where an object's UI space lies on the screen. Nothing is kept between calls: a layout is
// worked out from the object's parents whenever it is asked for, so an element moved by code or
// a screen that changed size is seen at once.
struct Layout {
  Vector2 origin{0.0f};  // the object's pivot on the screen, in pixels from the bottom left
  Vector2 scale{1.0f};   // screen pixels a unit of the object's own space
  Vector2 size{0.0f};    // its rectangle, in its own units
  Vector2 pivot{0.0f};   // where the origin lies in the rectangle, as fractions of it
};

Layout layoutOf(const GameObject& object);

Layout parentLayout(const GameObject& object) {
  if (const auto* canvas = object.getComponent<CanvasScaler>(); canvas && canvas->enabled()) {
    const Vector2 screen = object.scene().engine().screenSize;
    const float factor = canvas->scaleFactor(screen);
    return {Vector2(0.0f), Vector2(factor), screen / factor, Vector2(0.0f)};
  }
  if (const GameObject* parent = object.transform().parent()) return layoutOf(*parent);
  return {};  // the screen's bottom left corner, in pixels
}

Layout layoutOf(const GameObject& object, const Layout& parent) {
  const auto* element = object.getComponent<UIElement>();
  // An object without a UI element stretches over its parent's rectangle, pivot and all.
  const Vector2 anchorMin = element ? element->anchorMin : Vector2(0.0f);
  const Vector2 anchorMax = element ? element->anchorMax : Vector2(1.0f);
  const Vector2 pivot = element ? element->pivot : parent.pivot;
  const Vector2 low = parent.size * (anchorMin - parent.pivot);  // from the parent's pivot
  const Vector2 high = parent.size * (anchorMax - parent.pivot);
  const Transform& t = object.transform();
  const Vector2 at = low + (high - low) * pivot + Vector2(t.localPosition());
  return {parent.origin + parent.scale * at, parent.scale * Vector2(t.localScale()),
          high - low + (element ? element->size : Vector2(0.0f)), pivot};
}

Layout layoutOf(const GameObject& object) { return layoutOf(object, parentLayout(object)); }

}  // namespace

void UIElement::visit(FieldVisitor& v) {
  v("anchorMin", anchorMin);
  v("anchorMax", anchorMax);
  v("pivot", pivot);
  v("size", size);
  v("order", order);
  v("raycastTarget", raycastTarget);
  const auto fraction = [](Vector2 p) { return p.x >= 0 && p.x <= 1 && p.y >= 0 && p.y <= 1; };
  if (!fraction(anchorMin)) v.refuse("anchorMin", "each part must be from 0 to 1");
  if (!fraction(anchorMax)) v.refuse("anchorMax", "each part must be from 0 to 1");
  if (anchorMax.x < anchorMin.x || anchorMax.y < anchorMin.y)
    v.refuse("anchorMax", "must not lie below or left of anchorMin");
  // Stretched, an element may well be smaller than its anchors' span; pinned, it has no span.
  if ((size.x < 0 && anchorMin.x == anchorMax.x) || (size.y < 0 && anchorMin.y == anchorMax.y))
    v.refuse("size", "must not be negative");
}

Rect UIElement::rect() const {
  const Layout l = layoutOf(gameObject());
  const Vector2 extent = glm::max(l.size, Vector2(0.0f));
  const Vector2 a = l.origin - l.scale * extent * l.pivot;
  const Vector2 b = l.origin + l.scale * extent * (1.0f - l.pivot);
  const Vector2 corner = glm::min(a, b), far = glm::max(a, b);
  return {corner.x, corner.y, far.x - corner.x, far.y - corner.y};
}

Vector2 UIElement::position() const { return layoutOf(gameObject()).origin; }

float UIElement::screenScale() const { return std::abs(layoutOf(gameObject()).scale.y); }

void UIElement::moveTo(Vector2 screen) {
  const Layout parent = parentLayout(gameObject());
  const Vector2 shift = screen - layoutOf(gameObject(), parent).origin;
  Vector3 local = transform().localPosition();
  if (parent.scale.x != 0) local.x += shift.x / parent.scale.x;
  if (parent.scale.y != 0) local.y += shift.y / parent.scale.y;
  transform().setLocalPosition(local);
}

void UIElement::keepWithin(const Rect& area) {
  const Rect r = rect();
  Vector2 shift{0.0f};
  shift.x = std::min(0.0f, area.x + area.width - (r.x + r.width));
  shift.x = std::max(shift.x, area.x - r.x);
  shift.y = std::max(0.0f, area.y - r.y);
  shift.y = std::min(shift.y, area.y + area.height - (r.y + r.height));
  if (shift != Vector2(0.0f)) moveTo(position() + shift);
}

bool UIElement::shown() const {
  const Rect r = rect();
  return enabled() && !removed() && gameObject().activeInHierarchy() && r.width > 0 && r.height > 0;
}

}  // namespace farm
