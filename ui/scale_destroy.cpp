#include "ui/scale_destroy.h"

#include "platform/engine.h"

namespace farm {

void ScaleDestroy::visit(FieldVisitor& v) {
  v("size", size);
  v("time", time);
  v("onTime", onTime);
  v("destroy", destroy);
}

void ScaleDestroy::frameStep() {
  if (!destroy) return;
  // The name carries no markers any more, so nothing finds the producer by its old name.
  gameObject().setName("Destroy");
  time += float(engine().clock.frameTime());
  if (time >= onTime) {
    size -= 0.05f;
    transform().setLocalScale(Vector3(size));
  }
  if (size < 0.5f) scene().destroy(gameObject());
}

}  // namespace farm
