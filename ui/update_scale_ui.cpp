/*
 * Swings one shared scale between two limits and applies it to the listed objects.
 */
#include "ui/update_scale_ui.h"

namespace farm {

void UpdateScaleUI::visit(FieldVisitor& v) {
  v("list", list);
  v("maxSize", maxSize);
  v("minSize", minSize);
  v("size", size);
  v("step", step);
  v("on", on);
  v("status", status);
}

void UpdateScaleUI::physicsStep() {
  if (!on) return;
  size += status ? step : -step;
  // Tested after the step, so `size` can pass a limit before turning back.
  if (size < minSize) status = true;
  if (size > maxSize) status = false;
  for (const ObjectRef& object : list)
    if (object) object->transform().setLocalScale(Vector3(size));
}

}  // namespace farm
