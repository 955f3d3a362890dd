#include "field/camera_pan.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"

namespace farm {

void CameraPan::visit(FieldVisitor& v) {
  v("minX", minX);
  v("maxX", maxX);
  v("minZ", minZ);
  v("maxZ", maxZ);
  v("minSize", minSize);
  v("maxSize", maxSize);
  v("dragThreshold", dragThreshold);
  v("zoomSpeed", zoomSpeed);
  v("placement", placement);
  v("objectDrag", objectDrag);
  if (minX > maxX) v.refuse("maxX", "must not be less than minX");
  if (minZ > maxZ) v.refuse("maxZ", "must not be less than minZ");
  if (!(minSize > 0 && minSize <= maxSize))
    v.refuse("minSize", "must be more than 0 and not more than maxSize");
}

void CameraPan::frameStep() {
  Camera* camera = gameObject().getComponent<Camera>();
  if (!camera || !camera->orthographic) return;
  const Input& input = engine().input;
  if (input.buttonDown(PointerButton::Primary)) {
    drag_.reset();
    if (!engine().uiTookPress()) drag_ = Drag{input.pointer(), transform().position()};
  }
  if (objectDrag && objectDrag->holds()) drag_.reset();
  if (drag_ && input.buttonHeld(PointerButton::Primary)) slide(*camera, *drag_);
  if (!input.buttonHeld(PointerButton::Primary)) drag_.reset();
  zoom(*camera);
}

// The field under the pointer stays under it: a pixel on the screen is a fixed length on the
// ground, along x across the screen and along z up it, foreshortened by the camera's tilt.
void CameraPan::slide(Camera& camera, Drag& drag) const {
  const Vector2 moved = engine().input.pointer() - drag.from;
  drag.sliding = drag.sliding || glm::length(moved) >= dragThreshold;
  if (!drag.sliding) return;
  const float worldPerPixel = 2 * camera.orthographicSize / camera.screenSize().y;
  const Vector3 up = transform().rotation() * Vector3(0.0f, 1.0f, 0.0f);
  const float alongZ = std::abs(up.z) > 0.1f ? 1 / up.z : 0.0f;
  transform().setPosition(
      withinBounds(drag.cameraFrom - Vector3(moved.x, 0.0f, moved.y * alongZ) * worldPerPixel));
}

// The camera moves by as much as the point it looks at must move to stay within the bounds. A
// camera that does not look down is bounded itself.
Vector3 CameraPan::withinBounds(Vector3 cameraAt) const {
  const Vector3 forward = transform().rotation() * Vector3(0.0f, 0.0f, 1.0f);
  const Vector3 toGround = forward.y < 0 ? forward * (cameraAt.y / -forward.y) : Vector3(0.0f);
  const Vector3 looked = cameraAt + toGround;
  const Vector3 bounded(std::clamp(looked.x, minX, maxX), looked.y,
                        std::clamp(looked.z, minZ, maxZ));
  return cameraAt + (bounded - looked);
}

void CameraPan::zoom(Camera& camera) const {
  if (placement && placement->pending()) return;  // the wheel turns the mask
  const float wheel = engine().input.axis(Input::kScrollAxis);
  if (wheel != 0)
    camera.orthographicSize =
        std::clamp(camera.orthographicSize - wheel * zoomSpeed, minSize, maxSize);
}

}  // namespace farm
