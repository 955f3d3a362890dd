/*
 * Tells the player, once at start, what came due since the last run. The energy taken in
 * `earlyStart` replaces the later reading in `start`, and its stamp dates the whole absence.
 * `report` returns no text when there is nothing to say, and the panel then stays as it is.
 */
#include "planner/away_panel.h"

#include "planner/outlook_text.h"
#include "planner/panel_over_field.h"
#include "platform/engine.h"

namespace farm {

void AwayPanel::visit(FieldVisitor& v) {
  v("panel", panel);
  v("body", body);
  v("energy", energy);
  v("quests", quests);
  v("hide", hide);
  v("atLeastMinutes", atLeastMinutes);
}

void AwayPanel::earlyStart() { energyLeft_ = readFarmEnergy(engine(), energy.get()); }

void AwayPanel::start() {
  FarmTimers left = readFarmTimers(engine(), energy.get(), quests.get());
  left.energy = energyLeft_;
  const std::optional<std::string> said = report(left);
  if (!said || !panel) return;
  if (body) body->text = *said;
  showOverField(scene(), panel, hide, true);
}

void AwayPanel::Close() {
  // A second close finds the panel inactive and does not touch the `hide` objects again.
  if (panel && panel->activeSelf()) showOverField(scene(), panel, hide, false);
}

std::optional<std::string> AwayPanel::report(const FarmTimers& left) const {
  if (!left.energy || !left.energy->stamp) return std::nullopt;
  const Clock& clock = engine().clock;
  const std::int64_t now = clock.unixSeconds();
  // The stamp is a local time, so now is converted to local time before the two are subtracted.
  const std::int64_t away = (clock.localAt(now) - *left.energy->stamp).totalSeconds;
  if (away < 0)
    return "Часы переведены назад: сейчас на " + spanText(-away) +
           " раньше, чем при прошлой игре.\nТаймеры считают от нового времени.";
  if (away < std::int64_t(atLeastMinutes) * 60) return std::nullopt;
  std::optional<std::string> fullText;
  if (const std::optional<std::int64_t> full = energyFullAt(left, now, clock))
    fullText =
        *full <= now ? "полная" : "полная в " + clockText(clock.localAt(*full), clock.localAt(now));
  // Both sides come from the same timers: away 600 seconds at 10000, the farm at 9400 is compared
  // with the farm at 10000.
  const std::string changes =
      changesText(farmAt(left, now - away, clock), farmAt(left, now, clock), fullText);
  return "Вас не было " + spanText(away) + ".\n" +
         (changes.empty() ? std::string("За это время ничего не случилось.") : changes);
}

}  // namespace farm
