/*
 * Spends the ledger's water on taps and refills it over time. The charges live in the ledger and
 * are shared by all watering objects, while each object keeps its own refill time. The label is
 * written after the refill, so it shows a new charge in the same frame.
 */
#include "crops/watering.h"

#include <limits>

#include "crops/screen_label.h"
#include "platform/engine.h"
#include "platform/ui/ui_element.h"
#include "state/resources_controller.h"

namespace farm {

void Watering::visit(FieldVisitor& v) {
  v("counter", counter);
  v("caption", caption);
  v("counterOffset", counterOffset);
  v("addWaterTime", addWaterTime);
}

ResourcesController* Watering::ledger() { return findLedger(scene()); }

void Watering::onPointerDown() {
  ResourcesController* controller = ledger();
  // With no ledger or no charge left, a tap neither enlarges the object nor takes the count below
  // 0.
  if (!controller || controller->water <= 0) return;
  transform().setLocalScale(transform().localScale() + Vector3(kGrowth));
  --controller->water;
}

void Watering::frameStep() {
  AddWater();
  if (const ResourcesController* controller = ledger()) showCounter(*controller);
}

void Watering::AddWater() {
  ResourcesController* controller = ledger();
  if (!controller) return;
  addWaterTime += float(engine().clock.frameTime());
  // Exactly 5 seconds is not yet enough. The excess is dropped below, so a timer at 5.02 restarts
  // from 0, and one frame adds at most one charge however long it was.
  if (addWaterTime <= kRefillSeconds) return;
  if (controller->water < std::numeric_limits<std::int32_t>::max()) ++controller->water;
  addWaterTime = 0;
}

void Watering::showCounter(const ResourcesController& controller) {
  Text* label = counter.get();
  auto* element = label ? label->gameObject().getComponent<UIElement>() : nullptr;
  if (!element) return;
  label->text = caption + std::to_string(controller.water);
  placeOver(engine(), *element, topOf(gameObject()), counterOffset);
}

}  // namespace farm
