/*
 * Runs a label's countdown as a routine that recomputes the span from the local clock on each
 * tick, so late ticks do not add up to an error.
 */
#include "crops/time_harvest.h"

#include <cstdio>
#include <cstdlib>

#include "platform/engine.h"

namespace farm {
namespace {

std::string twoDigits(int part) {
  char text[16];
  // The sign is written apart because `%02d` counts it in the width and would turn -5 into "-5",
  // not "-05".
  std::snprintf(text, sizeof text, part < 0 ? "-%02d" : "%02d", std::abs(part));
  return text;
}

}  // namespace

std::string countdownText(const TimeSpan& span) {
  return twoDigits(span.hours()) + " H :" + twoDigits(span.minutes()) +
         " M :" + twoDigits(span.seconds()) + " S";
}

void TimeHarvest::visit(FieldVisitor& v) {
  v("timer", timer);
  v("time", time);
}

Routine TimeHarvest::CheckHarvest() {
  for (;;) {
    const LocalDateTime now = engine().clock.localNow();
    engine().log.line(now.iso());
    if (Text* label = time.get()) label->text = countdownText(timerEnd - now);
    co_await seconds(1);
  }
}

void TimeHarvest::CountTo(const LocalDateTime& end) {
  timerEnd = end;
  // Without the stop, the earlier routine would keep writing to the label beside the new one.
  stopRoutines();
  startRoutine(CheckHarvest());
}

}  // namespace farm
