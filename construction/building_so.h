#pragma once
// The construction's data assets: one definition per building of the shop, and the one shared
// record of the building chosen last, which the marker of a building under construction reads.
//
//   {"name": "Мельница", "type": "BuildingSO", "objectName": "Мельница",
//    "buildingPrefab": "template:{Мельница}", "buildTime": 5, "cost": 40}
#include <string>
#include <string_view>

#include "platform/reflect.h"

namespace farm {

class BuildingSO : public DataAsset {
 public:
  static constexpr std::string_view typeName = "BuildingSO";
  void visit(FieldVisitor& v) override {
    v("objectName", objectName);
    v("buildingPrefab", buildingPrefab);
    v("buildTime", buildTime);
    v("cost", cost);
    if (cost < 0) v.refuse("cost", "must not be negative");
  }

  std::string objectName = "Building Name";  // shown in the shop
  ObjectRef buildingPrefab;                  // the building's template
  float buildTime = 0;                       // seconds
  float cost = 0;                            // in money, charged when the building is placed
};

class BuildProgressSO : public DataAsset {
 public:
  static constexpr std::string_view typeName = "BuildProgressSO";
  void visit(FieldVisitor& v) override { v("currentBuilding", currentBuilding); }

  AssetRef<BuildingSO> currentBuilding;  // the building most recently chosen for placing
};

}  // namespace farm
