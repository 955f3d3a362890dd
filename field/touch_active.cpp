/*
 * Writes a control's on/off value to the ledger, if `resources` has one.
 */
#include "field/touch_active.h"

#include "state/resources_controller.h"

namespace farm {

void TouchActive::Status(bool status) {
  if (auto* ledger = resources ? resources->getComponent<ResourcesController>() : nullptr)
    ledger->touch = status;
}

}  // namespace farm
