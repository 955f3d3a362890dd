#pragma once
// Lets the player look around the farm: dragging the primary pointer across the field slides the
// main camera over it, and the wheel zooms, both within bounds. The bounds hold the point the
// camera looks at on the ground (y = 0), so a camera standing far back or high up still frames
// the part of the field they allow. A press that starts on the user interface, or a drag shorter
// than `dragThreshold`, leaves the camera where it is, so taps stay taps; so does a drag of the
// selected object (`objectDrag`), and the wheel turns a pending placement mask (`placement`)
// instead of zooming. Slides move the camera in x and z only; the field controller sees a change
// of x as a pan.
#include <optional>

#include "field/drag_and_drop.h"
#include "field/object_drag.h"
#include "platform/component.h"
#include "platform/math.h"

namespace farm {

class Camera;

class CameraPan : public Component {
 public:
  static constexpr std::string_view typeName = "CameraPan";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  float minX = -10, maxX = 10;  // where the point looked at may be
  float minZ = -10, maxZ = 10;
  float minSize = 6, maxSize = 16;  // the orthographic sizes the wheel zooms between
  float dragThreshold = 10;         // pixels the pointer moves before the camera follows
  float zoomSpeed = 10;             // orthographic size per unit of "Mouse ScrollWheel"
  Ref<DragAndDrop> placement;       // whose pending mask the wheel turns
  Ref<ObjectDrag> objectDrag;       // whose drags keep the camera still

 private:
  struct Drag {
    Vector2 from{0.0f};
    Vector3 cameraFrom{0.0f};
    bool sliding = false;
  };
  void slide(Camera& camera, Drag& drag) const;
  void zoom(Camera& camera) const;
  Vector3 withinBounds(Vector3 cameraAt) const;

  std::optional<Drag> drag_;  // while the primary pointer is held after a press on the field
};

}  // namespace farm
