/*
 * Converts between world, camera and screen space for orthographic and perspective views. The
 * point conversions and the orthographic projection rest on halfExtentAt, and rays are built from
 * screenToWorldPoint, so they agree on what the screen covers. The screen size is read from the
 * engine on each call, so a resize takes effect at once.
 */
#include "platform/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"

namespace farm {

void Camera::visit(FieldVisitor& v) {
  v("orthographic", orthographic);
  v("orthographicSize", orthographicSize);
  v("fieldOfView", fieldOfView);
  v("nearClip", nearClip);
  v("farClip", farClip);
  v("background", background);
  // These checks are negated comparisons so that NaN is refused as well.
  if (!(orthographicSize > 0)) v.refuse("orthographicSize", "must be more than 0");
  if (!(fieldOfView > 0 && fieldOfView < 180))
    v.refuse("fieldOfView", "must be more than 0 and less than 180 degrees");
  if (!(nearClip > 0)) v.refuse("nearClip", "must be more than 0");
  if (!(farClip > nearClip)) v.refuse("farClip", "must be more than nearClip");
}

Camera* Camera::main(const Scene& scene) {
  GameObject* object = scene.findWithTag(kMainTag);
  Camera* camera = object ? object->getComponent<Camera>() : nullptr;
  return camera && camera->enabled() ? camera : nullptr;
}

Vector2 Camera::screenSize() const { return engine().screenSize; }

// A perspective view widens with distance: at 60 degrees and distance 10 the half height is 10 *
// tan(30°), about 5.77, and on an 800 by 400 screen the half width is twice that. An orthographic
// view ignores the distance.
Vector2 Camera::halfExtentAt(float distance) const {
  const Vector2 screen = screenSize();
  const float halfHeight =
      orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
  return {halfHeight * screen.x / screen.y, halfHeight};
}

Matrix4 Camera::view() const {
  const Matrix4 toCamera = glm::mat4_cast(glm::inverse(transform().rotation()));
  // The move to the camera's position applies first and the inverse rotation second, undoing the
  // camera's placement in reverse order.
  return glm::translate(toCamera, -transform().position());
}

Matrix4 Camera::projection() const {
  const Vector2 screen = screenSize();
  if (!orthographic)
    return glm::perspectiveLH_NO(glm::radians(fieldOfView), screen.x / screen.y, nearClip, farClip);
  const Vector2 half = halfExtentAt(0);
  return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const Vector2 ndc = Vector2(local) / halfExtentAt(local.z);
  // Maps -1..1 to pixels: on a screen 800 wide, 0.5 lands at 600.
  return {(ndc + 1.0f) * 0.5f * screenSize(), local.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  const Vector2 ndc = Vector2(screen) / screenSize() * 2.0f - 1.0f;
  const Vector3 local(ndc * halfExtentAt(screen.z), screen.z);
  return transform().position() + transform().rotation() * local;
}

Ray Camera::screenPointToRay(Vector2 screen) const {
  const Vector3 origin = screenToWorldPoint({screen, nearClip});
  // Orthographic rays all run along the camera's +z; perspective rays spread from its position
  // through the near plane point.
  const Vector3 direction =
      orthographic ? transform().rotation() * Vector3(0, 0, 1) : origin - transform().position();
  return {origin, glm::normalize(direction)};
}

}  // namespace farm
