#pragma once
// The contact logger: when the scene starts it writes 777 under the preference "MySave"; a press
// on its object closes the shop panel; and it logs the physical contacts and the overlaps of its
// object, a line on every physics step while one lasts.
#include <string_view>

#include "platform/component.h"

namespace farm {

class Save : public Component {
 public:
  static constexpr std::string_view typeName = "Save";
  static constexpr std::string_view kMarkerKey = "MySave";
  static constexpr int kMarker = 777;
  static constexpr std::string_view kPressLine = "**********************";
  static constexpr std::string_view kContactEndLine =
      "#############################No longer in contact with ";

  void visit(FieldVisitor& v) override { v("shopPanel", shopPanel); }
  void start() override;
  void onPointerDown() override;
  void onContactBegin(Collider& other) override;
  void onContactStay(Collider& other) override;
  void onContactEnd(Collider& other) override;
  void onOverlapBegin(Collider& other) override;
  void onOverlapStay(Collider& other) override;

  ObjectRef shopPanel;
};

}  // namespace farm
