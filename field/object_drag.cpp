/*
 * Turns pointer input into a drag: a press tries to grab the movable object under the pointer, a
 * held button makes it follow, and a button that is up lets it go. The grab keeps the object's
 * offset from the ground point and each follow adds it back, so the object does not jump to the
 * pointer. `selectingGarden` is asked again on every follow, so an object grabbed before it is
 * selected starts moving once it qualifies.
 */
#include "field/object_drag.h"

#include <algorithm>
#include <cmath>

#include "field/garden.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"

namespace farm {

void ObjectDrag::visit(FieldVisitor& v) {
  v("minX", minX);
  v("maxX", maxX);
  v("minZ", minZ);
  v("maxZ", maxZ);
  v("groundY", groundY);
  v("dragThreshold", dragThreshold);
  v("held", held);
  v("grabOffset", grabOffset);
  v("pressedAt", pressedAt);
  v("following", following);
  // `std::clamp` in `follow` is undefined when its low bound exceeds its high one.
  if (minX > maxX) v.refuse("maxX", "must not be less than minX");
  if (minZ > maxZ) v.refuse("maxZ", "must not be less than minZ");
}

void ObjectDrag::frameStep() {
  const Input& input = engine().input;
  if (input.buttonDown(PointerButton::Primary)) grab();
  if (held && input.buttonHeld(PointerButton::Primary)) follow();
  if (!input.buttonHeld(PointerButton::Primary)) {
    held = {};
    following = false;
  }
}

bool ObjectDrag::holds() const { return held && selectingGarden(); }

void ObjectDrag::grab() {
  held = {};
  following = false;
  if (engine().uiTookPress()) return;
  const Vector2 pointer = engine().input.pointer();
  const auto hit = engine().screenRaycast(pointer);
  const auto ground = groundUnderPointer();
  if (!hit || !ground || !containsText(flagPart(hit->object()->name()), kMovingFlag)) return;
  held = hit->object();
  grabOffset = held->transform().position() - *ground;
  pressedAt = pointer;
}

void ObjectDrag::follow() {
  Garden* garden = selectingGarden();
  const auto ground = groundUnderPointer();
  if (!garden || !ground) return;
  // Tested only until the drag begins, so coming back near the press point does not stop it.
  if (!following && glm::length(engine().input.pointer() - pressedAt) < dragThreshold) return;
  following = true;
  garden->totalDownTime = 0;  // a drag is no long press
  const Vector3 to = *ground + grabOffset;
  Transform& t = held->transform();
  // Rounds first, then clamps: with the default bounds, 12.6 becomes 13, and 47.2 becomes 47 and
  // then 40. The height stays as it was.
  t.setPosition({std::clamp(std::round(to.x), minX, maxX), t.position().y,
                 std::clamp(std::round(to.z), minZ, maxZ)});
}

Garden* ObjectDrag::selectingGarden() const {
  Garden* garden = findGarden(scene());
  if (!garden || !held || held->name() != garden->moveName) return nullptr;
  const auto* ledger = findLedger(scene());
  const bool moveMode = ledger && ledger->moving;
  return moveMode || garden->moveName == garden->newBuildingName ? garden : nullptr;
}

std::optional<Vector3> ObjectDrag::groundUnderPointer() const {
  const Camera* camera = engine().mainCamera();
  if (!camera) return std::nullopt;
  const Ray ray = camera->screenPointToRay(engine().input.pointer());
  // A level or rising ray never comes down to the ground; refusing it also keeps the division
  // below from dividing by zero.
  if (ray.direction.y >= 0 || ray.origin.y < groundY) return std::nullopt;
  // From a height of 10 with direction y -0.5 and ground at 0, the distance is -10 / -0.5 = 20
  // along the ray.
  return ray.at((groundY - ray.origin.y) / ray.direction.y);
}

}  // namespace farm
