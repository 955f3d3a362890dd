/*
 * Swaps a button between two fixed scales, so presses never compound.
 */
#include "field/moving_ui.h"

namespace farm {

void MovingUI::SetIsMoving() {
  transform().setLocalScale(Vector3(status ? kPressedScale : 1.0f));
  status = !status;
}

}  // namespace farm
