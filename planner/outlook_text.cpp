/*
 * Builds the Russian texts of the planner and of the time away from farm snapshots and moments.
 * Small helpers format numbers, tallies and lists, and the public functions join them line by
 * line. Parts with nothing to tell are left out, so a text can come back empty. Nothing is kept
 * between calls, and the clock is used only to turn moments into local dates.
 */
#include "planner/outlook_text.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace farm {
namespace {

std::string n(std::int64_t number) { return std::to_string(number); }

std::string twoDigits(int number) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", number);
  return text;
}

std::string energyText(const FarmAt& farm) {
  return "Энергия " + n(*farm.energy) + " / " + n(*farm.maxEnergy);
}

// The line break goes before a line rather than after it, so the first line has none above it and
// the text never ends in one.
void addLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

std::string doneOf(const FarmAt::Tally& tally, const char* done) {
  return std::string(done) + " " + n(std::int64_t(tally.done)) + " из " + n(std::int64_t(tally.of));
}

// An empty list sums to 0 of 0, which farmAtText takes as a reason to leave the line out. The
// sum's name stays unset.
FarmAt::Tally total(const std::vector<FarmAt::Tally>& tallies) {
  FarmAt::Tally sum;
  for (const FarmAt::Tally& t : tallies) {
    sum.done += t.done;
    sum.of += t.of;
  }
  return sum;
}

// What came done between two tallies of the same things, by name, leaving out what did not.
std::vector<std::pair<std::string, std::int64_t>> comeBetween(
    const std::vector<FarmAt::Tally>& before, const std::vector<FarmAt::Tally>& after) {
  std::vector<std::pair<std::string, std::int64_t>> come;
  // Tallies are paired by position and their names are not compared, so both lists must keep the
  // same order. Entries beyond the shorter list are ignored.
  for (std::size_t i = 0; i < after.size() && i < before.size(); ++i)
    if (after[i].done > before[i].done)
      come.emplace_back(after[i].name, std::int64_t(after[i].done - before[i].done));
  return come;
}

// "Морковь 2, Пшеница 1".
std::string listed(const std::vector<std::pair<std::string, std::int64_t>>& counts) {
  std::string text;
  for (const auto& [name, count] : counts)
    text += (text.empty() ? "" : ", ") + name + " " + n(count);
  return text;
}

}  // namespace

std::string clockText(const LocalDateTime& at, const LocalDateTime& today) {
  const std::string time = twoDigits(at.hour) + ":" + twoDigits(at.minute);
  // The year takes part in the comparison but is not printed: the same day a year later still
  // shows its date.
  if (at.year == today.year && at.month == today.month && at.day == today.day) return time;
  return twoDigits(at.day) + "." + twoDigits(at.month) + " " + time;
}

// Shows the largest unit and the one right below it, cutting the rest without rounding. 93784
// seconds are 1 day, 2 hours, 3 minutes and 4 seconds, giving "1 дн 2 ч"; 86700 seconds give just
// "1 дн", since the 5 minutes are two units down.
std::string spanText(std::int64_t seconds) {
  const TimeSpan span{seconds < 0 ? 0 : seconds};
  if (span.days() > 0)
    return n(span.days()) + " дн" + (span.hours() > 0 ? " " + n(span.hours()) + " ч" : "");
  if (span.hours() > 0)
    return n(span.hours()) + " ч" + (span.minutes() > 0 ? " " + n(span.minutes()) + " мин" : "");
  if (span.minutes() > 0) return n(span.minutes()) + " мин";
  return "меньше минуты";
}

std::string farmAtText(const FarmAt& farm) {
  std::string text;
  if (farm.energy) addLine(text, energyText(farm));
  if (farm.quests > 0) addLine(text, "Квесты " + n(farm.questsAvailable) + " из " + n(farm.quests));
  for (const FarmAt::Tally& location : farm.locations)
    addLine(text, location.name + ": " + (location.of == 0 ? "пусто" : doneOf(location, "готово")));
  const FarmAt::Tally beds = total(farm.crops), builds = total(farm.buildings);
  if (beds.of > 0) addLine(text, "Грядки: " + doneOf(beds, "созрело"));
  if (builds.of > 0) addLine(text, "Постройки: " + doneOf(builds, "готово"));
  return text;
}

std::string comingText(std::optional<std::int64_t> energyFull, std::optional<std::int64_t> quest,
                       std::int64_t now, const Clock& clock) {
  // Both moments are compared with the day of `now`, so a date appears only when one falls on
  // another day.
  const LocalDateTime today = clock.localAt(now);
  std::string text;
  const auto part = [&text](const std::string& said) {
    text += (text.empty() ? "" : " · ") + said;
  };
  if (energyFull)
    part(*energyFull <= now ? "Энергия полная"
                            : "Энергия полная в " + clockText(clock.localAt(*energyFull), today));
  if (quest) part("Новый квест в " + clockText(clock.localAt(*quest), today));
  return text;
}

std::string changesText(const FarmAt& before, const FarmAt& after,
                        const std::optional<std::string>& energyFull) {
  std::string text;
  if (after.energy && before.energy) {
    // Going from 40 to 55 reads "Энергия +15"; when nothing was gained, the present amount is
    // shown instead. The time of full energy hangs on this line, so it is dropped when either
    // snapshot has no energy.
    const std::int64_t gained = std::int64_t(*after.energy) - *before.energy;
    std::string line = gained > 0 ? "Энергия +" + n(gained) : "Энергия " + n(*after.energy);
    if (energyFull) line += ", " + *energyFull;
    addLine(text, line);
  }
  if (after.questsAvailable > before.questsAvailable)
    addLine(text, "Новых квестов: " + n(after.questsAvailable - before.questsAvailable));
  // Each location gets a line of its own, while crops and buildings are listed by name on one line
  // each.
  for (const auto& [name, count] : comeBetween(before.locations, after.locations))
    addLine(text, name + ": готово " + n(count));
  if (const std::string ripened = listed(comeBetween(before.crops, after.crops)); !ripened.empty())
    addLine(text, "Созрело: " + ripened);
  if (const std::string built = listed(comeBetween(before.buildings, after.buildings));
      !built.empty())
    addLine(text, "Построено: " + built);
  return text;
}

}  // namespace farm
