#include "crops/screen_label.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/physics/collider.h"

namespace farm {

Vector3 topOf(const GameObject& object) {
  const auto* volume = object.getComponent<Collider>();
  if (!volume) return object.transform().position();
  const Bounds bounds = volume->bounds();
  return {bounds.center.x, bounds.max().y, bounds.center.z};
}

bool placeOver(Engine& engine, GameObject& label, Vector3 world, Vector2 offset) {
  const Camera* camera = engine.mainCamera();
  if (!camera) return false;
  const Vector3 seen = camera->worldToScreenPoint(world);
  if (seen.z <= 0) return false;
  const Vector3 at(Vector2(seen) + offset, 0.0f);
  if (label.transform().position() != at) label.transform().setPosition(at);
  return true;
}

}  // namespace farm
