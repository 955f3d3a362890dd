/*
 * Passes a button's on/off value to a flag on a tagged object and shows it in the button's own
 * image. Both switches share `show`, which only ever paints opaque; dimming is left to the frame
 * step. The tagged objects are looked up once, in `earlyStart`.
 */
#include "field/move_color.h"

#include "field/garden.h"
#include "platform/scene.h"
#include "platform/ui/image.h"
#include "state/resources_controller.h"

namespace farm {

void setImageColor(const GameObject& object, Color color) {
  if (auto* image = object.getComponent<Image>()) image->color = color;
}

void MoveColor::operations(Operations<MoveColor>& o) {
  o("Check", &MoveColor::Check);
  o("CheckHarvest", &MoveColor::CheckHarvest);
}

void MoveColor::visit(FieldVisitor& v) {
  v("check", check);
  v("resources", resources);
  v("plant", plant);
}

void MoveColor::earlyStart() {
  resources = scene().findWithTag(kLedgerTag);
  plant = scene().findWithTag(kGardenTag);
}

void MoveColor::frameStep() {
  // Repeated every frame while the mode is off, so another colour set on the image then does not
  // last.
  if (!check) setImageColor(gameObject(), kDimmedWhite);
}

void MoveColor::Check(bool status) {
  show(status);
  if (auto* ledger = resources ? resources->getComponent<ResourcesController>() : nullptr)
    ledger->moving = status;
}

void MoveColor::CheckHarvest(bool status) {
  show(status);
  if (Garden* garden = plant ? plant->getComponent<Garden>() : nullptr) garden->harvesting = status;
}

void MoveColor::show(bool status) {
  check = status;
  setImageColor(gameObject(), kOpaqueWhite);
}

}  // namespace farm
