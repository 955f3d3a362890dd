/*
 * Counts down to the moment given by its object's name and then swaps the placeholder for the
 * quest content. The routine reads the name again every second, so a new name moves the end; a
 * name that is no number stops it for good.
 */
#include "quests/time_new_quest.h"

#include <charconv>
#include <limits>

#include "platform/engine.h"

namespace farm {
namespace {

// The whole text has to be one number: "-5" passes, while "", "+5", " 5", "5s" and values beyond
// 64 bits give nullopt.
std::optional<std::int64_t> parseMoment(const std::string& text) {
  std::int64_t moment = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), moment);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return moment;
}

}  // namespace

void TimeNewQuest::visit(FieldVisitor& v) {
  v("timeText", timeText);
  v("guest", guest);
}

void TimeNewQuest::start() { startRoutine(SetTime()); }

Routine TimeNewQuest::SetTime() {
  for (;;) {
    const std::optional<std::int64_t> end = parseMoment(gameObject().name());
    if (!end) {
      engine().log.warning("quest countdown \"" + gameObject().name() +
                           "\": its name is not a moment in Unix seconds; the countdown ends");
      co_return;
    }
    const std::int64_t now = engine().clock.unixSeconds();
    std::int64_t left = 0;
    // The difference overflows only when the two lie on opposite sides of zero, so comparing them
    // tells which limit applies.
    if (__builtin_sub_overflow(*end, now, &left))  // held at the 64-bit limits
      left = *end > now ? std::numeric_limits<std::int64_t>::max()
                        : std::numeric_limits<std::int64_t>::min();
    if (timeText) timeText->text = GetRes(left);
    if (left <= 0) {
      if (guest) guest->setActive(true);
      gameObject().setActive(false);
      co_return;
    }
    co_await seconds(1);
  }
}

// Units before the first one needed are dropped, later ones stay even at zero: 90000 gives "1 D :
// 1 H : 0 M : 0 S".
std::string TimeNewQuest::GetRes(std::int64_t val) {
  const TimeSpan left{val};
  const auto n = [](std::int64_t part) { return std::to_string(part); };
  const std::string seconds = n(left.seconds()) + " S";
  if (val >= 86400)
    return n(left.days()) + " D : " + n(left.hours()) + " H : " + n(left.minutes()) +
           " M : " + seconds;
  if (left.hours() >= 1) return n(left.hours()) + " H : " + n(left.minutes()) + " M : " + seconds;
  if (left.minutes() >= 1) return n(left.minutes()) + " M : " + seconds;
  return seconds;
}

}  // namespace farm
