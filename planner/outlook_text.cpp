#include "planner/outlook_text.h"

#include <cstdio>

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

void addLine(std::string& text, const std::string& line) {
  if (!text.empty()) text += "\n";
  text += line;
}

}  // namespace

std::string clockText(const LocalDateTime& at, const LocalDateTime& today) {
  const std::string time = twoDigits(at.hour) + ":" + twoDigits(at.minute);
  if (at.year == today.year && at.month == today.month && at.day == today.day) return time;
  return twoDigits(at.day) + "." + twoDigits(at.month) + " " + time;
}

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
  for (const FarmAt::Location& location : farm.locations)
    addLine(text, location.name + ": " +
                      (location.queued == 0
                           ? std::string("пусто")
                           : "готово " + n(location.finished) + " из " + n(location.queued)));
  std::size_t ripe = 0, planted = 0;
  for (const FarmAt::Crop& crop : farm.crops) {
    ripe += crop.ripe;
    planted += crop.planted;
  }
  if (planted > 0) addLine(text, "Грядки: созрело " + n(ripe) + " из " + n(planted));
  return text;
}

std::string comingText(std::optional<std::int64_t> energyFull, std::optional<std::int64_t> quest,
                       std::int64_t now, const Clock& clock) {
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
    const std::int64_t gained = std::int64_t(*after.energy) - *before.energy;
    std::string line = gained > 0 ? "Энергия +" + n(gained) : "Энергия " + n(*after.energy);
    if (energyFull) line += ", " + *energyFull;
    addLine(text, line);
  }
  if (after.questsAvailable > before.questsAvailable)
    addLine(text, "Новых квестов: " + n(after.questsAvailable - before.questsAvailable));
  for (std::size_t i = 0; i < after.locations.size() && i < before.locations.size(); ++i) {
    const std::size_t done = after.locations[i].finished - before.locations[i].finished;
    if (after.locations[i].finished > before.locations[i].finished)
      addLine(text, after.locations[i].name + ": готово " + n(std::int64_t(done)));
  }
  std::string ripened;
  for (std::size_t i = 0; i < after.crops.size() && i < before.crops.size(); ++i)
    if (after.crops[i].ripe > before.crops[i].ripe)
      ripened += (ripened.empty() ? "" : ", ") + after.crops[i].name + " " +
                 n(std::int64_t(after.crops[i].ripe - before.crops[i].ripe));
  if (!ripened.empty()) addLine(text, "Созрело: " + ripened);
  return text;
}

}  // namespace farm
