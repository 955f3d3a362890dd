/*
 * start() finds the camera through which frameStep() later casts the ray of each press; without a
 * camera or a template the step does nothing.
 */
#include "construction/click_tile_map.h"

#include "platform/engine.h"

namespace farm {

void ClickTileMap::start() {
  if (Camera* camera = engine().mainCamera()) mainCamera = &camera->gameObject();
}

void ClickTileMap::frameStep() {
  const Input& input = engine().input;
  if (!input.buttonDown(PointerButton::Primary) || engine().uiTookPress()) return;
  if (!mainCamera || !gameObject) return;
  const auto hit = engine().physics.raycast(mainCamera->screenPointToRay(input.pointer()));
  if (!hit || hit->object()->name() != kSpawnName) return;
  GameObject& clone = scene().instantiate(*gameObject);
  // A hit at (2, 0, 3) puts the clone at (2, 1.5, 3).
  clone.transform().setPosition(hit->point + Vector3(0.0f, 1.5f, 0.0f));
}

}  // namespace farm
