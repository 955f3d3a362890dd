/*
 * Lets an icon be dragged with the primary pointer and returns it home on release. A press inside
 * its box picks it up, each later frame moves it to the pointer, and the release drops it. Picking
 * up and dropping both go through one method, which keeps the ledger's touch flag and the field
 * controller's state in step with the drag.
 */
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
  pos = Vector2(transform().localPosition());
  measure();
}

// The box as the icon is laid out now, so that it fits the screen also after a resize.
void Move2DUI::measure() {
  // Without a UI element the width and height keep the values they already have.
  if (const auto* element = gameObject().getComponent<UIElement>()) {
    width = element->rect().width;
    height = element->rect().height;
  }
}

// True when the pointer is outside the box. The box reaches a full width and height to either
// side: at x 100 with width 40, a pointer strictly between 60 and 140 is inside.
bool Move2DUI::CheckClick() const {
  const Vector2 at = screenPosition();
  const Vector2 p = engine().input.pointer();
  const bool inside =
      at.x - width < p.x && p.x < at.x + width && at.y - height < p.y && p.y < at.y + height;
  return !inside;
}

void Move2DUI::frameStep() {
  const Input& input = engine().input;
  if (input.buttonDown(PointerButton::Primary)) {
    measure();
    if (CheckClick()) return;
    pickUp();
  }
  if (move) moveTo(input.pointer());
  // Comes after the pick-up and the move, so a press and release within one frame still ends with
  // the icon at home.
  if (input.buttonUp(PointerButton::Primary)) drop();
}

void Move2DUI::pickUp() {
  move = true;
  setHeld(true);
}

// Home is the icon's place in its parent's layout, wherever that lies on the screen now.
void Move2DUI::drop() {
  move = false;
  transform().setLocalPosition(Vector3(pos, 0.0f));
  setHeld(false);
}

Vector2 Move2DUI::screenPosition() const {
  const auto* element = gameObject().getComponent<UIElement>();
  return element ? element->position() : Vector2(transform().position());
}

void Move2DUI::moveTo(Vector2 screen) {
  if (auto* element = gameObject().getComponent<UIElement>())
    element->moveTo(screen);
  else
    transform().setPosition(Vector3(screen, 0.0f));
}

// The touch flag is the inverse of held. A harvest icon switches harvest mode, while any other
// icon offers its own object name as the chosen plant and clears it when dropped.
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
