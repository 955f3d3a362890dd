/*
 * Opens and closes the planner panel and keeps its texts current. Open, Close and Toggle go
 * through showOverField, and the panel's own active state is the only record of being open. A
 * routine started with the component calls show, which reads the timers afresh and rewrites the
 * texts.
 */
#include "planner/planner.h"

#include "planner/farm_timers.h"
#include "planner/outlook_text.h"
#include "planner/panel_over_field.h"
#include "platform/engine.h"

namespace farm {

void Planner::operations(Operations<Planner>& o) {
  o("Open", &Planner::Open);
  o("Close", &Planner::Close);
  o("Toggle", &Planner::Toggle);
}

void Planner::visit(FieldVisitor& v) {
  v("panel", panel);
  v("coming", coming);
  v("ahead", ahead);
  v("energy", energy);
  v("quests", quests);
  v("hide", hide);
  v("key", key);
}

void Planner::start() { startRoutine(Refresh()); }

void Planner::frameStep() {
  // An empty key turns the shortcut off.
  if (!key.empty() && engine().input.keyDown(key)) Toggle();
}

void Planner::Open() {
  if (!panel || open() || !fieldIsFree(scene())) return;
  showOverField(scene(), panel, hide, true);
  // Fills the texts at once; otherwise the old ones could stay until the routine's next turn.
  show();
}

void Planner::Close() {
  if (open()) showOverField(scene(), panel, hide, false);
}

void Planner::Toggle() { open() ? Close() : Open(); }

Routine Planner::Refresh() {
  // The loop keeps running while the panel is closed and merely skips the work.
  for (;;) {
    if (open()) show();
    co_await seconds(1);
  }
}

void Planner::show() {
  const Clock& clock = engine().clock;
  const std::int64_t now = clock.unixSeconds();
  const FarmTimers timers = readFarmTimers(engine(), energy.get(), quests.get());
  if (coming)
    coming->text =
        comingText(energyFullAt(timers, now, clock), nextQuestAt(timers, now), now, clock);
  for (std::size_t i = 0; i < ahead.size() && i < kHoursAhead.size(); ++i) {
    if (!ahead[i]) continue;
    const std::int64_t at = now + std::int64_t(kHoursAhead[i]) * 3600;
    ahead[i]->text = "к " + clockText(clock.localAt(at), clock.localAt(now)) + "\n" +
                     farmAtText(farmAt(timers, at, clock));
  }
}

}  // namespace farm
