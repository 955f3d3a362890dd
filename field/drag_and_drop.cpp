/*
 * Carries one placement at a time from `SetMask` to a press that places or cancels it. `SetMask`
 * fills `original_tmp` and `mask_tmp` together, and `place` and `cancel` empty both. In between,
 * `frameStep` moves and turns the mask; it checks that there is one before it calls `turn` or
 * `place`, which use `mask_tmp` unchecked.
 */
#include "field/drag_and_drop.h"

#include <string>

#include "platform/engine.h"

namespace farm {

// "12_Barn" and "__12_Barn" both give "12", a name without "_" gives itself, and "__" gives none.
// The result is a view into `name` and must not outlive it.
std::optional<std::string_view> idField(std::string_view name) {
  const auto start = name.find_first_not_of('_');
  if (start == std::string_view::npos) return std::nullopt;
  name.remove_prefix(start);
  return name.substr(0, name.find('_'));
}

void DragAndDrop::operations(Operations<DragAndDrop>& o) { o("SetMask", &DragAndDrop::SetMask); }

void DragAndDrop::visit(FieldVisitor& v) {
  v("original", original);
  v("mask", mask);
  v("shift", shift);
  v("original_tmp", original_tmp);
  v("mask_tmp", mask_tmp);
  v("curPos", curPos);
}

// The last match wins when several entries share an id. Ids are compared as text, so "012_Barn"
// does not match 12.
ObjectRef DragAndDrop::lastWithId(const std::vector<ObjectRef>& entries, int id) {
  const std::string wanted = std::to_string(id);
  ObjectRef found;
  for (const ObjectRef& entry : entries)
    if (entry && idField(entry->name()) == wanted) found = entry;
  return found;
}

// A placement still pending is given up first, as a secondary press would; and a template goes
// with its mask or not at all, so a click never has a mask to place without an object.
void DragAndDrop::SetMask(int id) {
  if (pending() || original_tmp) cancel();
  const ObjectRef chosen = lastWithId(original, id);
  const ObjectRef chosenMask = lastWithId(mask, id);
  if (!chosen || !chosenMask) {
    engine().log.warning("SetMask: no placeable template and mask with the id " +
                         std::to_string(id));
    return;
  }
  GameObject& pendingClone = scene().instantiate(*chosen);
  pendingClone.setActive(false);
  original_tmp = &pendingClone;
  mask_tmp = &scene().instantiate(*chosenMask);
}

void DragAndDrop::frameStep() {
  if (!engine().mainCamera()) return;
  const Input& input = engine().input;
  // When the ray hits nothing, `curPos` keeps the last point and the mask waits there.
  if (const auto hit = engine().screenRaycast(input.pointer()))
    curPos = hit->point + shift * hit->normal;
  GameObject* following = mask_tmp.get();
  if (!following) return;
  following->transform().setPosition(curPos);
  // Turning comes before the press is handled, so a wheel step in the same frame counts in the
  // placed object's angles.
  turn(input.axis(Input::kScrollAxis));
  // A press that the interface took is the interface's, never a placement.
  if (input.buttonDown(PointerButton::Primary) && isOn && !engine().uiTookPress())
    place();
  else if (input.buttonDown(PointerButton::Secondary))
    cancel();
}

void DragAndDrop::turn(float wheel) const {
  if (wheel == 0) return;
  Transform& t = mask_tmp->transform();
  Vector3 angles = t.localEulerAngles();
  // Only the sign of the wheel matters: 0.1 and 0.3 both turn the mask by 45 degrees in a frame.
  angles.y += wheel > 0 ? kTurnDegrees : -kTurnDegrees;
  t.setLocalEulerAngles(angles);
}

void DragAndDrop::place() {
  const Transform& from = mask_tmp->transform();
  // If the clone has gone meanwhile, the press only clears the mask away.
  if (GameObject* placed = original_tmp.get()) {
    placed->transform().setPosition(from.position());
    placed->transform().setLocalEulerAngles(from.localEulerAngles());
    placed->setActive(true);
  }
  original_tmp = {};
  // The flag is shared by every instance, so it is reset here lest the next mask start out as free
  // on this one's account.
  isOn = false;
  scene().destroy(*mask_tmp);
  mask_tmp = {};
}

void DragAndDrop::cancel() {
  if (GameObject* clone = original_tmp.get()) scene().destroy(*clone);
  if (GameObject* following = mask_tmp.get()) scene().destroy(*following);
  original_tmp = {};
  mask_tmp = {};
}

}  // namespace farm
