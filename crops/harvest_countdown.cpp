/*
 * Picks one planted bed each frame, places the label over it and gives the label's `TimeHarvest`
 * the moment to count to. `counting_` remembers the bed and moment last given, so the countdown
 * restarts only when one of them changes. It is emptied when the label hides or the bed is ripe,
 * which makes the next growing bed start afresh.
 */
#include "crops/harvest_countdown.h"

#include <algorithm>

#include "crops/harvest.h"
#include "crops/screen_label.h"
#include "crops/time_harvest.h"
#include "field/garden.h"
#include "platform/engine.h"
#include "platform/ui/ui_element.h"

namespace farm {
namespace {

Harvest* plantedBed(const GameObject* object) {
  Harvest* bed = object && !object->destroyed() ? object->getComponent<Harvest>() : nullptr;
  return bed && bed->planted ? bed : nullptr;
}

}  // namespace

void HarvestCountdown::visit(FieldVisitor& v) {
  v("label", label);
  v("ripeText", ripeText);
  v("offset", offset);
}

void HarvestCountdown::frameStep() {
  GameObject* shown = label.get();
  if (!shown) return;
  auto* element = shown->getComponent<UIElement>();
  const Harvest* bed = element ? bedToShow() : nullptr;
  const bool visible = bed && placeOver(engine(), *element, bed->transform().position(), offset);
  if (shown->activeSelf() != visible) shown->setActive(visible);
  if (visible)
    show(*bed, *shown);
  else
    counting_.reset();
}

void HarvestCountdown::show(const Harvest& bed, GameObject& shown) {
  auto* countdown = shown.getComponent<TimeHarvest>();
  if (!countdown) return;
  if (bed.ripe()) {
    // The routine must stop first, or its next tick would write the countdown over `ripeText`.
    countdown->stopRoutines();
    if (Text* text = countdown->time.get()) text->text = ripeText;
    counting_.reset();
    return;
  }
  // A moment the clock cannot show is shown as its last one.
  const std::int64_t at = std::clamp(bed.ripeAt().value_or(Clock::kLatestUnix),
                                     Clock::kEarliestUnix, Clock::kLatestUnix);
  const Counting now{&bed.gameObject(), at};
  // `CountTo` restarts the routine, which logs and writes at once; without this check that would
  // happen every frame.
  if (counting_ == now) return;
  counting_ = now;
  countdown->CountTo(engine().clock.localAt(at));
}

Harvest* HarvestCountdown::bedToShow() const {
  // An unplanted bed under the pointer does not count, and the search goes on to the bed selected
  // for moving.
  if (const auto& hit = engine().pointerHit())
    if (Harvest* bed = plantedBed(hit->colliderObject)) return bed;
  const Garden* field = findGarden(scene());
  if (!field || field->moveName.empty() || !field->canvasBlock ||
      !field->canvasBlock->activeInHierarchy())
    return nullptr;
  return plantedBed(scene().find(field->moveName));
}

}  // namespace farm
