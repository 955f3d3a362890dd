#pragma once
// Clones a bought building at the building spot, off the farm at x -50, z -80, under
// `PrefabsParent`; its placement on the construction grid is the construction's business.
#include <string_view>

#include "platform/component.h"

namespace farm {

class BuildingPurchase : public Component {
 public:
  static constexpr std::string_view typeName = "BuildingPurchase";
  static void operations(Operations<BuildingPurchase>& o);
  void visit(FieldVisitor& v) override { v("PrefabsParent", PrefabsParent); }

  // The clone keeps the template's local placement under the parent, then moves to the spot
  // keeping its height.
  void SetBuild(GameObject* original);
  void Pay() {}  // a control's hook that charges nothing

  ObjectRef PrefabsParent;
};

}  // namespace farm
