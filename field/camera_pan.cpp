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
  Vector3 at = drag.cameraFrom - Vector3(moved.x, 0.0f, moved.y * alongZ) * worldPerPixel;
  at.x = std::clamp(at.x, minX, maxX);
  at.z = std::clamp(at.z, minZ, maxZ);
  transform().setPosition(at);
}

void CameraPan::zoom(Camera& camera) const {
  const float wheel = engine().input.axis(Input::kScrollAxis);
  if (wheel != 0)
    camera.orthographicSize =
        std::clamp(camera.orthographicSize - wheel * zoomSpeed, minSize, maxSize);
}

}  // namespace farm
