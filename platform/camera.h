#pragma once
// The camera: what the player sees of the field, and the conversions between the world and the
// screen. A camera looks along its own +z with +y up and +x to the right of the screen. Screen
// points are pixels with the origin at the bottom left; the screen size is the engine's.
#include <string_view>

#include "platform/component.h"
#include "platform/physics/ray.h"

namespace farm {

class Camera : public Component {
 public:
  static constexpr std::string_view typeName = "Camera";
  static constexpr std::string_view kMainTag = "MainCamera";
  void visit(FieldVisitor& v) override;

  // The active object tagged "MainCamera", when it carries an enabled camera.
  static Camera* main(const Scene& scene);

  bool orthographic = false;
  float orthographicSize = 5;  // half the height of the view, in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0.47f, 0.65f, 0.85f, 1.0f};

  Vector2 screenSize() const;
  Matrix4 view() const;        // world to camera space (+z ahead)
  Matrix4 projection() const;  // camera space to clip space, left-handed, depth -1..1
  // x and y in screen pixels; z is the distance ahead of the camera in world units.
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;  // the inverse, at distance z ahead
  // From the near plane through the screen point, away from the camera.
  Ray screenPointToRay(Vector2 screen) const;

 private:
  Vector2 halfExtentAt(float distance) const;  // of the view, in world units
};

}  // namespace farm
