/*
 * Looks the selected object up by name each frame and fits the marker to its collider's bounds, so
 * no reference to the object is kept between frames.
 */
#include "field/selection_marker.h"

#include "field/garden.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace farm {

void SelectionMarker::visit(FieldVisitor& v) {
  v("marker", marker);
  v("margin", margin);
}

GameObject* SelectionMarker::selected() const {
  const Garden* garden = findGarden(scene());
  if (!garden || garden->moveName.empty()) return nullptr;
  if (!garden->canvasBlock || !garden->canvasBlock->activeInHierarchy()) return nullptr;
  return scene().find(garden->moveName);
}

void SelectionMarker::frameStep() {
  if (!marker) return;
  const GameObject* object = selected();
  const auto* collider = object ? object->getComponent<Collider>() : nullptr;
  // An object without a collider has no bounds to fit, so it hides the marker too.
  marker->setActive(collider != nullptr);
  if (!collider) return;
  const Bounds bounds = collider->bounds();
  Transform& t = marker->transform();
  t.setPosition({bounds.center.x, t.position().y, bounds.center.z});
  // The margin counts once per side: a width of 2 with margin 0.3 gives a scale of 2.6.
  t.setLocalScale({bounds.size().x + 2 * margin, t.localScale().y, bounds.size().z + 2 * margin});
}

}  // namespace farm
