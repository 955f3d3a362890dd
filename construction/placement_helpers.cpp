/*
 * Helpers that keep nothing between calls: pointer queries against the ground and the UI, walks up
 * and down the object tree, and the checking and packing of layer lists.
 */
#include "construction/placement_helpers.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {

bool PlacementHelpers::RaycastFromMouse(Engine& engine, RaycastHit& hit, LayerMask layer) {
  const std::optional<RaycastHit> found =
      engine.screenRaycast(engine.input.pointer(), kUnbounded, layer);
  if (found) hit = *found;
  return found.has_value();
}

void PlacementHelpers::ToggleRenderers(GameObject* go, bool toggle) {
  // An inactive object ends the walk, so the renderers of its whole subtree stay as they are.
  if (!go || !go->activeInHierarchy()) return;
  for (const auto& component : go->components())
    if (auto* renderer = dynamic_cast<Renderer*>(component.get())) renderer->setEnabled(toggle);
  for (GameObject* child : go->transform().children()) ToggleRenderers(child, toggle);
}

Rect PlacementHelpers::MakeRectOfCollider(const Collider& col) {
  const Bounds box = col.bounds();
  // A box centred at (5, 1, 2) with extents (1, 1, 3) has its corner at (4, 0, -1) and gives {4,
  // -1, 2, 6}.
  const Vector3 corner = box.center - box.extents;
  return {corner.x, corner.z, box.size().x, box.size().z};
}

bool PlacementHelpers::IsButtonPressed(Engine& engine, const UIRaycaster& raycaster) {
  if (!EventSystem::current(raycaster.scene())) {
    engine.log.error("EventSystem not found");
    return true;
  }
  return !raycaster.raycast(engine.input.pointer()).empty();
}

GameObject& rootOf(GameObject& object) {
  GameObject* root = &object;
  while (GameObject* parent = root->transform().parent()) root = parent;
  return *root;
}

LayerMask layerMask(const std::vector<std::int32_t>& layers) {
  LayerMask mask = 0;
  // Numbers out of range are skipped here, so {8, 40} gives the same mask as {8}; an empty list
  // gives 0.
  for (std::int32_t layer : layers)
    if (layer >= 0 && layer < 32) mask |= layerBit(layer);
  return mask;
}

void checkLayers(FieldVisitor& v, std::string_view name, const std::vector<std::int32_t>& layers) {
  if (std::ranges::any_of(layers, [](std::int32_t layer) { return layer < 0 || layer > 31; }))
    v.refuse(name, "layers are numbered 0 to 31");
}

}  // namespace farm
