#pragma once
// Experience turns into levels. Every frame the experience is compared with the level's
// threshold, level × 100 + 500; once it is reached the level rises by one, the rest of the
// experience carries over, energy, money and rubies are granted (more at higher levels), the
// level-up panel opens and the level-up is reported. The progress label shows "exp / threshold".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class LevelUp : public Component {
 public:
  static constexpr std::string_view typeName = "LevelUp";
  static void operations(Operations<LevelUp>& o) {
    o("SendReportEvent", &LevelUp::SendReportEvent);
  }
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  static std::int64_t threshold(std::int64_t level) { return level * 100 + 500; }
  void SendReportEvent();  // "LevelUp", {level: "Good"}

  Ref<Text> level;
  Ref<Text> xp;  // experience within the current level
  Ref<Text> progress;
  Ref<Text> energy;
  Ref<Text> money;
  Ref<Text> rybi;
  Ref<Text> moneyUI;  // the rewards of the last level-up, on its panel
  Ref<Text> rybiUI;
  ObjectRef nextLevel;  // the level-up panel

 private:
  struct Counts {
    std::int32_t xp, level, energy, money, rybi;
  };
  std::int32_t raise(const Counts& counts);             // the new level
  std::int32_t store(Text& label, std::int64_t value);  // held at the limits of a count
  std::string reported_;  // the fault logged last, so that each is logged once
};

}  // namespace farm
