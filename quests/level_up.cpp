/*
 * Watches the experience label and carries out a level-up when it reaches the current level's
 * threshold. The labels themselves hold the counts: each frame parses them, and a level-up writes
 * the new values back as text. All the counts involved are read before the first change, so an
 * unreadable label stops the whole step instead of leaving it half done. Faults gather in one
 * string per frame and are logged when that string changes.
 */
#include "quests/level_up.h"

#include <algorithm>
#include <limits>

#include "field/garden.h"
#include "platform/engine.h"
#include "services/report_events.h"
#include "state/counts.h"

namespace farm {
namespace {

constexpr std::int32_t kEnergyReward = 50;

// The label's count; nullopt, with the first fault of the frame kept in `fault`, when it has none.
std::optional<std::int32_t> count(const Ref<Text>& label, std::string_view field,
                                  std::string& fault) {
  std::optional<std::int32_t> value = label ? parseCount(label->text) : std::nullopt;
  if (!value && fault.empty())
    fault = "LevelUp: " +
            (label ? "the label \"" + label.gameObject()->name() + "\" (" + std::string(field) +
                         ") holds \"" + label->text + "\", which is not a count"
                   : "no label for " + std::string(field)) +
            "; no level is gained";
  return value;
}

}  // namespace

void LevelUp::visit(FieldVisitor& v) {
  v("level", level);
  v("xp", xp);
  v("progress", progress);
  v("energy", energy);
  v("money", money);
  v("rybi", rybi);
  v("moneyUI", moneyUI);
  v("rybiUI", rybiUI);
  v("nextLevel", nextLevel);
}

void LevelUp::frameStep() {
  std::string fault;
  const std::optional<std::int32_t> exp = count(xp, "xp", fault);
  std::optional<std::int32_t> current = count(level, "level", fault);
  // At most one level is gained per frame. With level 3 and 1900 experience, the threshold of 800
  // leaves 1100 at level 4, and the next frame takes 900 more, leaving 200 at level 5.
  if (exp && current && *exp >= threshold(*current)) {
    // Every count a level-up changes is read before anything is sent or changed.
    const auto e = count(energy, "energy", fault), m = count(money, "money", fault),
               r = count(rybi, "rybi", fault);
    if (e && m && r) current = raise({*exp, *current, *e, *m, *r});
  }
  if (fault != reported_ && !fault.empty()) engine().log.warning(fault);
  reported_ = fault;
  // No fault means that both experience and level were read, so `current` holds a value. After a
  // level-up it is the new level, and the experience label already shows the remainder.
  if (fault.empty() && progress)
    progress->text = xp->text + " / " + std::to_string(threshold(*current));
}

std::int32_t LevelUp::raise(const Counts& before) {
  // Sent before the labels change, so the report carries the level just completed, not the new
  // one.
  SendReportEvent();
  const std::int64_t newLevel = std::int64_t(before.level) + 1;
  store(*xp, before.xp - threshold(before.level));
  const std::int32_t raised = store(*level, newLevel);
  store(*energy, std::int64_t(before.energy) + kEnergyReward);
  // Money and rybi grow with the level reached: arriving at level 4 grants 400 and 4, while the
  // energy reward stays at 50.
  store(*money, before.money + newLevel * 100);
  store(*rybi, before.rybi + newLevel);
  // The panel shows the amounts granted, not the new totals.
  if (moneyUI) moneyUI->text = std::to_string(newLevel * 100);
  if (rybiUI) rybiUI->text = std::to_string(newLevel);
  if (nextLevel) nextLevel->setActive(true);
  if (Garden* garden = findGarden(scene())) garden->SetIndexActiveScreen(1);
  return raised;
}

void LevelUp::SendReportEvent() {
  sendReport(engine(), ReportEvent::LevelUp, level ? level->text : "");
}

std::int32_t LevelUp::store(Text& label, std::int64_t value) {
  using Limits = std::numeric_limits<std::int32_t>;
  // Sums arrive in 64 bits, so one past the limit is cut to it rather than wrapping. The value
  // actually held is returned, which keeps the progress text in step with the level label.
  const std::int64_t held = std::clamp<std::int64_t>(value, Limits::min(), Limits::max());
  if (held != value)
    engine().log.warning("LevelUp: the label \"" + label.gameObject().name() + "\" would hold " +
                         std::to_string(value) + ", past the limits of a count; it holds " +
                         std::to_string(held));
  label.text = std::to_string(held);
  return std::int32_t(held);
}

}  // namespace farm
