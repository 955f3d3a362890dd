#include "field/move_2d_ui.h"

#include "field/garden.h"
#include "platform/engine.h"
#include "platform/ui/ui_element.h"
#include "state/resources_controller.h"

namespace farm {

void Move2DUI::visit(FieldVisitor& v) {
  v("isHarvest", isHarvest);
  v("move", move);
  v("pos", pos);
  v("width", width);
  v("height", height);
  v("resources", resources);
  v("plant", plant);
}

void Move2DUI::start() {
  plant = scene().findWithTag(kGardenTag);
  resources = scene().findWithTag(kLedgerTag);
  pos = Vector2(transform().position());
  if (const auto* element = gameObject().getComponent<UIElement>()) {
    width = element->rect().width;
    height = element->rect().height;
  }
}

bool Move2DUI::CheckClick() const {
  const Vector2 at(transform().position());
  const Vector2 p = engine().input.pointer();
  const bool inside =
      at.x - width < p.x && p.x < at.x + width && at.y - height < p.y && p.y < at.y + height;
  return !inside;
}

void Move2DUI::frameStep() {
  const Input& input = engine().input;
  if (input.buttonDown(PointerButton::Primary)) {
    if (CheckClick()) return;
    pickUp();
  }
  if (move) transform().setPosition(Vector3(input.pointer(), 0.0f));
  if (input.buttonUp(PointerButton::Primary)) drop();
}

void Move2DUI::pickUp() {
  move = true;
  setHeld(true);
}

void Move2DUI::drop() {
  move = false;
  transform().setPosition(Vector3(pos, 0.0f));
  setHeld(false);
}

void Move2DUI::setHeld(bool held) const {
  if (auto* ledger = resources ? resources->getComponent<ResourcesController>() : nullptr)
    ledger->touch = !held;
  Garden* garden = plant ? plant->getComponent<Garden>() : nullptr;
  if (!garden) return;
  if (isHarvest)
    garden->harvesting = held;
  else
    garden->selectedPlant = held ? gameObject().name() : "";
}

}  // namespace farm
