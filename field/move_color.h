#pragma once
// A mode button that shows its mode by opacity: opaque white while the mode is on, half
// transparent while it is off. `Check` switches the move mode, `CheckHarvest` the harvest mode.
#include <string_view>

#include "platform/component.h"

namespace farm {

inline constexpr Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kDimmedWhite{1.0f, 1.0f, 1.0f, 0.5f};

class MoveColor : public Component {
 public:
  static constexpr std::string_view typeName = "MoveColor";
  static void operations(Operations<MoveColor>& o);
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  void frameStep() override;

  void Check(bool status);         // the ledger's move mode
  void CheckHarvest(bool status);  // the field controller's harvest mode

  bool check = false;  // the mode is on
  ObjectRef resources;
  ObjectRef plant;

 private:
  void show(bool status);
};

// Sets the colour of the image on `object`, when it has one.
void setImageColor(const GameObject& object, Color color);

}  // namespace farm
