/*
 * Turns a point in the world into a place on the screen for a label.
 */
#include "crops/screen_label.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"
#include "platform/ui/ui_element.h"

namespace farm {

Vector3 topOf(const GameObject& object) {
  const auto* volume = object.getComponent<Collider>();
  if (!volume) return object.transform().position();
  const Bounds bounds = volume->bounds();
  return {bounds.center.x, bounds.max().y, bounds.center.z};
}

bool placeOver(Engine& engine, UIElement& label, Vector3 world, Vector2 offset) {
  const Camera* camera = engine.mainCamera();
  if (!camera) return false;
  const Vector3 seen = camera->worldToScreenPoint(world);
  // `z` is the depth in front of the camera; at 0 or less the point has no usable place on the
  // screen.
  if (seen.z <= 0) return false;
  // The offset is scaled from canvas units to screen units: 45 at a scale of 2 is 90.
  const Vector2 at = Vector2(seen) + offset * label.screenScale();
  if (glm::length(label.position() - at) > 1e-3f) label.moveTo(at);
  return true;
}

}  // namespace farm
