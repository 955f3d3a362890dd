#pragma once
// What the planner and the panel of the time away say, in the game's words.
#include <cstdint>
#include <optional>
#include <string>

#include "planner/farm_timers.h"

namespace farm {

// A moment as the local clock shows it: "14:32", with the day before it when it is not the day
// of `today`: "25.12 14:32".
std::string clockText(const LocalDateTime& at, const LocalDateTime& today);
// A span of time not below 0, to the minute: "2 дн 4 ч", "3 ч 12 мин", "45 мин", "меньше минуты".
std::string spanText(std::int64_t seconds);

// The farm at a moment, a line each: the energy, the quests on the board, every location's queue,
// the crop beds that are ripe, the buildings built.
std::string farmAtText(const FarmAt& farm);
// When the energy is full and the next quest comes, from `now`.
std::string comingText(std::optional<std::int64_t> energyFull, std::optional<std::int64_t> quest,
                       std::int64_t now, const Clock& clock);
// What came due between two moments: the energy regained and when it is full, the quests that
// arrived, the location items finished, the beds that ripened by crop, the buildings built.
std::string changesText(const FarmAt& before, const FarmAt& after,
                        const std::optional<std::string>& energyFull);

}  // namespace farm
