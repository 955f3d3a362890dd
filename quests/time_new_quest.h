#pragma once
// The countdown of a waiting quest card, on its "Empty" placeholder. The quest board names the
// placeholder after the moment the quest becomes available, in Unix seconds; every second the
// label shows the time left, and when it is over the quest content is shown instead.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class TimeNewQuest : public Component {
 public:
  static constexpr std::string_view typeName = "TimeNewQuest";
  void visit(FieldVisitor& v) override;
  void start() override;

  Routine SetTime();
  // "1 D : 1 H : 1 M : 1 S", "1 H : 0 M : 0 S", "1 M : 30 S" or "30 S", the parts keeping the
  // sign of `val` ("-15 S" for -75).
  static std::string GetRes(std::int64_t val);

  Ref<Text> timeText;
  ObjectRef guest;  // shown when the countdown ends: the card's quest content
};

}  // namespace farm
