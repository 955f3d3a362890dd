#pragma once
// The small operations the construction grid is made of: the pointer's ray onto the ground, the
// renderers of a building switched on and off, a volume's footprint on the ground plane, the UI
// under the pointer, and the layer masks the designers write as lists of layers.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/ray.h"
#include "platform/ui/rect.h"

namespace farm {

class Engine;
class FieldVisitor;
class GameObject;
class UIRaycaster;

class PlacementHelpers {
 public:
  // The main camera's ray through the pointer against `layer`, of unbounded length; false when
  // it meets nothing (or there is no main camera), and `hit` is then left as it was.
  static bool RaycastFromMouse(Engine& engine, RaycastHit& hit, LayerMask layer);
  // Every renderer of `go` and of its active descendants; nothing without `go`.
  static void ToggleRenderers(GameObject* go, bool toggle);
  // The volume's world bounding box seen from above: x and y are its least world x and z, width
  // and height its size along x and z.
  static Rect MakeRectOfCollider(const Collider& col);
  // Whether a UI element of the raycaster lies under the pointer. Without an event system in the
  // scene it logs "EventSystem not found" and says yes, so that nothing is placed.
  static bool IsButtonPressed(Engine& engine, const UIRaycaster& raycaster);
};

// The topmost ancestor of the object, or the object itself.
GameObject& rootOf(GameObject& object);

// Layer masks are written as lists of layer numbers, 0 to 31: [8] is the ground's layer alone.
LayerMask layerMask(const std::vector<std::int32_t>& layers);
// For a component's `visit`: refuses a list that names a layer outside 0 to 31.
void checkLayers(FieldVisitor& v, std::string_view name, const std::vector<std::int32_t>& layers);

}  // namespace farm
