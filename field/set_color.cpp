/*
 * Each button compares its own object's name with the controller's `selectedPlant` every frame and
 * dims itself on a mismatch, so a press need not tell the other buttons. The frame step never
 * restores opacity; only `SetColors` does.
 */
#include "field/set_color.h"

#include "field/garden.h"
#include "field/move_color.h"
#include "platform/scene.h"

namespace farm {

void SetColor::operations(Operations<SetColor>& o) {
  o("SetColors", &SetColor::SetColors);
  o("ClearSelectedPlant", &SetColor::ClearSelectedPlant);
}

void SetColor::frameStep() {
  const Garden* field = garden();
  if (field && field->selectedPlant != gameObject().name())
    setImageColor(gameObject(), kDimmedWhite);
}

void SetColor::SetColors() {
  if (Garden* field = garden()) field->selectedPlant = gameObject().name();
  setImageColor(gameObject(), kOpaqueWhite);
}

void SetColor::ClearSelectedPlant() {
  if (Garden* field = garden()) field->selectedPlant.clear();
}

Garden* SetColor::garden() {
  plant = scene().findWithTag(kGardenTag);
  return plant ? plant->getComponent<Garden>() : nullptr;
}

}  // namespace farm
