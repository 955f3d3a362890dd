/*
 * Keeps an energy count that lives in the text of a label and refills it up to the count in a
 * second label. Both the time spent away, turned into units at the start, and the steady
 * regeneration go through Add, which changes the label, saves the ledger and then moves the time
 * stamp. The stamp in the preferences is what the next start measures from. The static functions
 * hold the arithmetic apart from the labels, so the same rules can be applied to plain numbers.
 */
#include "quests/add_energy.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include "platform/engine.h"
#include "state/counts.h"
#include "state/resources.h"

namespace farm {
namespace {

// 60.0 / 5 gives 12 seconds, which ties the running rate to the rate used for time away.
constexpr double kSecondsPerUnit = 60.0 / AddEnergy::kUnitsPerMinute;

// Takes `min` to `max` decimal digits from the front of `text`.
bool take(std::string_view& text, std::size_t min, std::size_t max, int& value) {
  // The limit on digits, four at most in this file, also keeps the value far from overflowing an
  // int. Digits are removed from the text even when there are too few of them.
  std::size_t digits = 0;
  value = 0;
  for (; digits < max && digits < text.size() && text[digits] >= '0' && text[digits] <= '9';
       ++digits)
    value = value * 10 + (text[digits] - '0');
  text.remove_prefix(digits);
  return digits >= min;
}

bool take(std::string_view& text, char separator) {
  if (!text.starts_with(separator)) return false;
  text.remove_prefix(1);
  return true;
}

bool isDate(const LocalDateTime& time) {
  // Refuses days the calendar lacks, such as 31/2 or 29/2 outside a leap year.
  return (std::chrono::year(time.year) / time.month / time.day).ok();
}

std::int32_t unitsFor(std::int64_t minutes) {
  // The product is formed in 64 bits and held at the int limit, so a very old stamp cannot wrap
  // round to a negative amount.
  return std::int32_t(std::min<std::int64_t>(minutes * AddEnergy::kUnitsPerMinute,
                                             std::numeric_limits<int>::max()));
}

}  // namespace

void AddEnergy::visit(FieldVisitor& v) {
  v("energy", energy);
  v("maxEnergy", maxEnergy);
  v("energyShow", energyShow);
  v("n", n);
}

void AddEnergy::start() {
  // Must come before the stamp is written at the end, or the time away would be measured from now.
  // That last write also replaces a stamp that was absent or unreadable.
  catchUp();
  startRoutine(SetEnergy());
  startRoutine(SetUIEnergy());
  SetPreferencesField();
}

void AddEnergy::catchUp() {
  Log& log = engine().log;
  const std::string stored = engine().prefs.getString(std::string(kEnergyStampKey));
  if (stored.empty()) return;
  const std::optional<LocalDateTime> then = parseStamp(stored);
  if (!then) {
    log.warning("AddEnergy: \"" + stored +
                "\" is not a date and time d/M/yyyy H:m; nothing is added for the time away");
    return;
  }
  const std::int64_t minutes = minutesSince(*then, engine().clock.localNow());
  if (minutes < 0) {
    // A clock set back, a zone further west or the end of summer time takes no energy away.
    log.line("AddEnergy: the clock reads " + std::to_string(-minutes) +
             " minutes before the energy stamp \"" + stored + "\"; nothing is added");
    return;
  }
  Add(unitsFor(minutes));
}

void AddEnergy::Add(int total) {
  Log& log = engine().log;
  if (!energy || !maxEnergy) {
    log.warning("AddEnergy: no energy label or no maximum label; nothing is added");
    return;
  }
  const std::optional<std::int32_t> have = labelCount(*energy, log);
  const std::optional<std::int32_t> most = labelCount(*maxEnergy, log);
  if (!have || !most) return;
  if (*have < *most) {
    const std::int32_t after = added(*have, *most, total);
    // At the maximum the other label's text is copied, so that both read exactly alike.
    energy->text = after == *most ? maxEnergy->text : std::to_string(after);
    saveLedger(scene());  // the energy, before the stamp that says it was added
  }
  SetPreferencesField();
}

std::int64_t AddEnergy::minutesSince(const LocalDateTime& stamp, const LocalDateTime& at) {
  // Dropping the seconds counts minute boundaries, not elapsed time: a stamp written at 9:07:50
  // and read at 9:08:10 gives one minute, hence five units.
  LocalDateTime minute = at;  // as a stamp holds it
  minute.second = 0;
  return (minute - stamp).totalMinutes();
}

std::int32_t AddEnergy::added(std::int32_t have, std::int32_t most, std::int32_t total) {
  // Energy already above the maximum is left alone: 120 of 100 stays 120, while 98 of 100 with 5
  // added ends at 100.
  if (have >= most) return have;
  bool held = false;
  const std::int32_t sum = addCounts(have, total, held);
  return sum > most ? most : sum;
}

std::int32_t AddEnergy::caughtUp(std::int32_t have, std::int32_t most, const LocalDateTime& stamp,
                                 const LocalDateTime& at) {
  const std::int64_t minutes = minutesSince(stamp, at);
  return minutes < 0 ? have : added(have, most, unitsFor(minutes));
}

Routine AddEnergy::SetEnergy() {
  for (;;) {
    // With n starting at 0, the first pass only waits and the second adds the first unit. The
    // check holds n at its limit instead of letting it overflow.
    if (n < std::numeric_limits<std::int32_t>::max()) ++n;
    if (n > 1) Add(1);
    co_await seconds(kSecondsPerUnit);
  }
}

Routine AddEnergy::SetUIEnergy() {
  for (;;) {
    if (energyShow && energy && maxEnergy)
      energyShow->text = energy->text + " / " + maxEnergy->text + "▲";
    co_await seconds(1);
  }
}

void AddEnergy::SetPreferencesField() {
  engine().prefs.setString(std::string(kEnergyStampKey), stampText(engine().clock.localNow()));
}

std::string AddEnergy::stampText(const LocalDateTime& time) {
  const auto n = [](int part) { return std::to_string(part); };
  return n(time.day) + "/" + n(time.month) + "/" + n(time.year) + " " + n(time.hour) + ":" +
         n(time.minute);
}

std::optional<LocalDateTime> AddEnergy::parseStamp(std::string_view text) {
  LocalDateTime t;
  // The parts are taken strictly from left to right and the first mismatch ends the reading. The
  // final test for an empty rest refuses trailing text, as in "5/3/2024 9:7:30".
  const bool read = take(text, 1, 2, t.day) && take(text, '/') && take(text, 1, 2, t.month) &&
                    take(text, '/') && take(text, 4, 4, t.year) && take(text, ' ') &&
                    take(text, 1, 2, t.hour) && take(text, ':') && take(text, 1, 2, t.minute) &&
                    text.empty();
  if (!read || t.year < 1 || t.hour > 23 || t.minute > 59 || !isDate(t)) return std::nullopt;
  t.second = 0;
  return t;
}

}  // namespace farm
