#pragma once
// Energy refills up to its maximum: a unit every 12 seconds while the game runs and, when the
// scene starts, five units for every minute of local clock time since the energy stamp was last
// written. The stamp is the local date and time to the minute, "5/3/2024 9:7" (day/month/year
// hour:minute), in the preferences under "AddedEnergyTime"; every addition moves it to the
// current minute, also when the energy is full, so time spent at the maximum is not banked.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

inline constexpr std::string_view kEnergyStampKey = "AddedEnergyTime";

class AddEnergy : public Component {
 public:
  static constexpr std::string_view typeName = "AddEnergy";
  static constexpr std::int32_t kUnitsPerMinute = 5;  // the catch-up's; a unit every 12 seconds
  static void operations(Operations<AddEnergy>& o) { o("Add", &AddEnergy::Add); }
  void visit(FieldVisitor& v) override;
  void start() override;  // the catch-up, then both routines, then the stamp

  // Adds `total` while the energy is below the maximum, never past it, and moves the stamp.
  void Add(int total);
  Routine SetEnergy();    // a unit every 12 seconds, the first 12 seconds after the start
  Routine SetUIEnergy();  // "35 / 100▲" every second
  void SetPreferencesField();

  static std::string stampText(const LocalDateTime& time);                // "5/3/2024 9:7"
  static std::optional<LocalDateTime> parseStamp(std::string_view text);  // "d/M/yyyy H:m"

  // What the game does with the energy, as functions of the counts and the clock, for the start
  // step and for whoever asks what a later start would find.
  // The minute boundaries of the local clock passed from the stamp to `at`; negative before it.
  static std::int64_t minutesSince(const LocalDateTime& stamp, const LocalDateTime& at);
  // The energy Add(total) leaves of `have` with the maximum `most`.
  static std::int32_t added(std::int32_t have, std::int32_t most, std::int32_t total);
  // The energy a start at local time `at` finds: five units for every minute since the stamp,
  // none for a clock set back before it.
  static std::int32_t caughtUp(std::int32_t have, std::int32_t most, const LocalDateTime& stamp,
                               const LocalDateTime& at);

  Ref<Text> energy;
  Ref<Text> maxEnergy;
  Ref<Text> energyShow;
  std::int32_t n = 0;  // steps the regeneration has taken

 private:
  void catchUp();
};

}  // namespace farm
