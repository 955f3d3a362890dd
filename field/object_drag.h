#pragma once
// Lets the player drag the selected movable object: while the move mode is on (or the object is
// the one just bought) and the primary pointer, pressed on that object, is held and has moved a
// little, the object follows the ground under the pointer, on whole units and within the field's
// bounds. The camera stays still meanwhile, and such a drag is no long press. The field
// controller's save then records the object where it stands.
#include <optional>
#include <string_view>

#include "platform/component.h"

namespace farm {

class Garden;

class ObjectDrag : public Component {
 public:
  static constexpr std::string_view typeName = "ObjectDrag";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  // The pointer holds the selected object, which follows it (or will, once it moves far enough).
  bool holds() const;

  float minX = -40, maxX = 40;  // where a dragged object may stand
  float minZ = -40, maxZ = 40;
  float groundY = 0;         // the height of the ground the pointer points at
  float dragThreshold = 10;  // pixels the pointer moves before the object follows
  ObjectRef held;            // the movable object the press was on, until the release
  Vector3 grabOffset{0.0f};  // from the ground under the pointer to the object, at the press
  Vector2 pressedAt{0.0f};
  bool following = false;

 private:
  void grab();
  void follow();
  Garden* selectingGarden() const;  // the controller whose selected object is held
  std::optional<Vector3> groundUnderPointer() const;
};

}  // namespace farm
