#pragma once
// Lets the player look around the farm: dragging the primary pointer across the field slides the
// main camera over it, and the wheel zooms, both within bounds. A press that starts on the user
// interface, or a drag shorter than `dragThreshold`, leaves the camera where it is, so taps stay
// taps. Slides move the camera in x and z only; the field controller sees a change of x as a pan.
#include <optional>

#include "platform/component.h"
#include "platform/math.h"

namespace farm {

class Camera;

class CameraPan : public Component {
 public:
  static constexpr std::string_view typeName = "CameraPan";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  float minX = -10, maxX = 10;  // where the camera may stand
  float minZ = -30, maxZ = -20;
  float minSize = 6, maxSize = 16;  // the orthographic sizes the wheel zooms between
  float dragThreshold = 10;         // pixels the pointer moves before the camera follows
  float zoomSpeed = 10;             // orthographic size per unit of "Mouse ScrollWheel"

 private:
  struct Drag {
    Vector2 from{0.0f};
    Vector3 cameraFrom{0.0f};
    bool sliding = false;
  };
  void slide(Camera& camera, Drag& drag) const;
  void zoom(Camera& camera) const;

  std::optional<Drag> drag_;  // while the primary pointer is held after a press on the field
};

}  // namespace farm
