#pragma once
// The second way of placing: `SetMask(id)` takes the template and the placement mask whose names
// begin with that id ("12_Barn"), keeps an inactive clone of the template and lets a clone of the
// mask follow the pointer over the field. The wheel turns the mask in steps of 45 degrees; a
// primary press puts the object where the mask stands, while the mask is free (`isOn`, written by
// its `MaskControl`); a secondary press cancels.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class DragAndDrop : public Component {
 public:
  static constexpr std::string_view typeName = "DragAndDrop";
  static constexpr float kTurnDegrees = 45;

  static void operations(Operations<DragAndDrop>& o);
  void visit(FieldVisitor& v) override;
  void start() override { isOn = false; }
  void frameStep() override;

  void SetMask(int id);
  bool pending() const { return bool(mask_tmp); }  // a mask follows the pointer

  // Whether the pending mask may be placed: one value for every instance, written by masks.
  static inline bool isOn = false;

  std::vector<ObjectRef> original;  // placeable templates
  std::vector<ObjectRef> mask;      // their placement masks
  float shift = 0.01f;              // the mask's lift off the surface, along its normal
  ObjectRef original_tmp;           // the pending clone, inactive until placed
  ObjectRef mask_tmp;               // the mask that follows the pointer
  Vector3 curPos{0.0f};             // the last point under the pointer, lifted

 private:
  static ObjectRef lastWithId(const std::vector<ObjectRef>& entries, int id);
  void turn(float wheel) const;
  void place();
  void cancel();
};

// The id field of a placeable's name: its first piece when split at "_", empty pieces dropped;
// none when the name has no piece.
std::optional<std::string_view> idField(std::string_view name);

}  // namespace farm
