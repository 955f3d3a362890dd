/*
 * Walks game objects depth first to gather the UI elements under a point, then orders them topmost
 * first. Both raycasts share these two steps and differ in where the walk starts: at the scene's
 * roots or at the raycaster's own object.
 */
#include "platform/ui/ui_raycaster.h"

#include <algorithm>

#include "platform/scene.h"

namespace farm {
namespace {

void collect(GameObject& object, Vector2 point, std::vector<UIElement*>& found) {
  // An inactive object ends the walk here, so its children are not visited either.
  if (!object.activeInHierarchy()) return;
  if (auto* element = object.getComponent<UIElement>();
      element && element->raycastTarget && element->shown() && element->rect().contains(point))
    found.push_back(element);
  for (GameObject* child : object.transform().children()) collect(*child, point, found);
}

std::vector<UIElement*> topmostFirst(std::vector<UIElement*> found) {
  // Reversing first lets the stable sort keep later elements ahead among equals: A, B, C with
  // orders 0, 1, 0 become C, B, A, then B, C, A.
  std::reverse(found.begin(), found.end());
  std::stable_sort(found.begin(), found.end(),
                   [](const UIElement* a, const UIElement* b) { return a->order > b->order; });
  return found;
}

}  // namespace

std::vector<UIElement*> uiElementsAt(const Scene& scene, Vector2 point) {
  std::vector<UIElement*> found;
  for (GameObject* root : scene.roots()) collect(*root, point, found);
  return topmostFirst(std::move(found));
}

std::vector<UIElement*> UIRaycaster::raycast(Vector2 point) const {
  if (wholeScene) return uiElementsAt(scene(), point);
  std::vector<UIElement*> found;
  collect(gameObject(), point, found);
  return topmostFirst(std::move(found));
}

EventSystem* EventSystem::current(const Scene& scene) {
  for (GameObject* object : scene.allObjects()) {
    auto* system = object->getComponent<EventSystem>();
    if (system && system->enabled() && object->activeInHierarchy()) return system;
  }
  return nullptr;
}

}  // namespace farm
