#pragma once
// A countdown label: once its routine runs, it shows the time left until `timerEnd` every second,
// as hours " H :" minutes " M :" seconds " S" (02 H :05 M :09 S), whole days left out.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui/text.h"

namespace farm {

// "03 H :04 M :05 S" for 1 day, 3 hours, 4 minutes and 5 seconds; each part at least two digits,
// a negative one with its sign before them ("-05").
std::string countdownText(const TimeSpan& span);

class TimeHarvest : public Component {
 public:
  static constexpr std::string_view typeName = "TimeHarvest";
  void visit(FieldVisitor& v) override;

  // Logs the local date-time and shows the span from it to `timerEnd`, again every second.
  Routine CheckHarvest();
  // Counts down to `end`: the routine starts again, so the label shows it at once.
  void CountTo(const LocalDateTime& end);
  const LocalDateTime& end() const { return timerEnd; }

  float timer = 0;  // not read
  Ref<Text> time;   // the label that shows the countdown

 private:
  LocalDateTime timerEnd{1, 1, 1, 0, 0, 0, 0};  // the first moment of year 1 until set
};

}  // namespace farm
