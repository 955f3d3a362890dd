#pragma once
// Finding the UI elements under a screen point, topmost first: higher `order` first, and among
// equal orders the later one in scene order. Only elements that are shown and are raycast targets
// count.
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/ui_element.h"

namespace farm {

std::vector<UIElement*> uiElementsAt(const Scene& scene, Vector2 point);

// A UI raycaster for the elements of one panel: its object and the objects under it; or, with
// `wholeScene`, for every UI element of the scene.
class UIRaycaster : public Component {
 public:
  static constexpr std::string_view typeName = "UIRaycaster";
  void visit(FieldVisitor& v) override { v("wholeScene", wholeScene); }
  std::vector<UIElement*> raycast(Vector2 point) const;

  bool wholeScene = false;
};

// The UI event system of a scene. Game code that must know whether the scene has one asks for
// the current one; the engine's own pointer handling does not depend on it.
class EventSystem : public Component {
 public:
  static constexpr std::string_view typeName = "EventSystem";
  // The first enabled event system on an active object, in scene order; null when there is none.
  static EventSystem* current(const Scene& scene);
};

}  // namespace farm
