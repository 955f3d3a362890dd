/*
 * Clones a chosen template under the parent and moves the clone to a fixed spot, changing only x
 * and z.
 */
#include "exchange/building_purchase.h"

#include "platform/engine.h"

namespace farm {

void BuildingPurchase::operations(Operations<BuildingPurchase>& o) {
  o("SetBuild", &BuildingPurchase::SetBuild);
  o("Pay", &BuildingPurchase::Pay);
}

void BuildingPurchase::SetBuild(GameObject* original) {
  // Without a template the call is logged and nothing is cloned.
  if (!original) {
    engine().log.warning("BuildingPurchase: no building to clone");
    return;
  }
  Transform& clone = scene().instantiate(*original, PrefabsParent.get()).transform();
  clone.setPosition({-50.0f, clone.position().y, -80.0f});
}

}  // namespace farm
