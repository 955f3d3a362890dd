// What is due by a moment, from the farm's stored moments, by the rules the game goes by; and the
// words the planner and the panel of the time away say it in.
#include "planner/farm_timers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "planner/outlook_text.h"
#include "quests/add_energy.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// Checks the farm's outlook in three stages: stored moments are gathered from a scene and its save
// files, evaluated at a chosen moment, and put into words. Most tests skip the gathering and use a
// hand-made farm whose moments lie around kNoon. Those moments are Unix seconds, but the energy
// stamp is a local date and time, so the energy calculations also need a clock for its time zone.
// The evaluation takes the moment as an argument, so one farm can be asked about the past and the
// future alike.
constexpr std::int64_t kNoon = 1798113600;  // 2026-12-24 12:00 UTC

// Offsets from kNoon are spread out so that things fall due one at a time. Beds hold a start and a
// growing time: the first carrot ripens at -60 + 120 = 60 seconds, the second at 1800 and the
// wheat at 3600. Quest a, at moment 0, is available in every case, and the forest's empty queue
// covers a location with nothing to finish.
FarmTimers aFarm() {
  FarmTimers farm;
  farm.energy = FarmTimers::Energy{40, 100, LocalDateTime{2026, 12, 24, 12, 0, 0}};
  farm.quests = {{"a", 0}, {"b", kNoon + 600}, {"c", kNoon + 7200}};
  farm.locations = {{"Шахта", {{"Rybi", kNoon + 30}, {"Морковь", kNoon + 3600}}}, {"Лес", {}}};
  farm.beds = {{"Морковь", kNoon - 60, 120}, {"Пшеница", kNoon, 3600}, {"Морковь", kNoon, 1800}};
  farm.builds = {{"{Мельница}[1]", "Мельница", kNoon + 45}};
  return farm;
}

TEST(FarmTimers, WhatIsDueByAMomentFollowsTheGamesRules) {
  Clock clock;
  const struct {
    std::int64_t at;
    std::int32_t energy;
    std::size_t quests, mine, carrots, wheat, mills;
  } cases[] = {
      {kNoon, 40, 1, 0, 0, 0, 0},
      {kNoon + 29, 40, 1, 0, 0, 0, 0},
      {kNoon + 30, 40, 1, 1, 0, 0, 0},  // an item is finished at its end time
      {kNoon + 44, 40, 1, 1, 0, 0, 0},
      {kNoon + 45, 40, 1, 1, 0, 0, 1},   // and a build at its end
      {kNoon + 60, 45, 1, 1, 1, 0, 1},   // five units at each minute boundary; a bed ripe on time
      {kNoon + 598, 85, 1, 1, 1, 0, 1},  // a quest 2 seconds ahead still counts down
      {kNoon + 599, 85, 2, 1, 1, 0, 1},  // one second ahead it is on the board
      {kNoon + 1799, 100, 2, 1, 1, 0, 1},
      {kNoon + 3600, 100, 2, 2, 2, 1, 1},         // the energy stops at its maximum
      {kNoon - 3600, 40, 1, 0, 0, 0, 0},          // a clock before the stamp adds nothing
      {kNoon + 86400 * 400, 100, 3, 2, 2, 1, 1},  // across the year
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at - kNoon);
    // Energy counts the minute boundaries passed since the stamp: 598 seconds hold nine, so 40 + 9
    // * 5 = 85, and 1799 hold 29, which would give 185 without the maximum of 100.
    const FarmAt farm = farmAt(aFarm(), c.at, clock);
    EXPECT_EQ(farm.energy, c.energy);
    EXPECT_EQ(farm.maxEnergy, 100);
    EXPECT_EQ(farm.questsAvailable, c.quests);
    EXPECT_EQ(farm.quests, 3u);
    ASSERT_EQ(farm.locations.size(), 2u);
    EXPECT_EQ(farm.locations[0].done, c.mine);
    EXPECT_EQ(farm.locations[0].of, 2u);
    EXPECT_EQ(farm.locations[1].of, 0u);
    ASSERT_EQ(farm.crops.size(), 2u);
    // Beds are grouped by crop in order of first appearance, so the two carrot beds make one entry
    // although the wheat stands between them.
    EXPECT_EQ(farm.crops[0].name, "Морковь");
    EXPECT_EQ(farm.crops[0].of, 2u);
    EXPECT_EQ(farm.crops[0].done, c.carrots);
    EXPECT_EQ(farm.crops[1].done, c.wheat);
    ASSERT_EQ(farm.buildings.size(), 1u);
    EXPECT_EQ(farm.buildings[0].name, "Мельница");
    EXPECT_EQ(farm.buildings[0].done, c.mills);
  }
}

// Missing energy is rounded up to whole steps of five: both 60 and 59 units need 12 minutes.
// Minutes already passed since the stamp count, so from 11:50 the energy is 90 by noon and full
// two minutes later. With a stamp an hour ahead, the 12 minutes begin only there, giving 72. In
// UTC+3 a stamp of 15:00 is noon UTC.
TEST(FarmTimers, TheEnergyIsFullAtTheFirstMinuteAStartFindsItFull) {
  const struct {
    std::int32_t have, most;
    LocalDateTime stamp;
    std::int64_t now;
    std::optional<std::int64_t> full;
    const char* zone = "UTC";
  } cases[] = {
      {40, 100, {2026, 12, 24, 12, 0, 0}, kNoon + 25, kNoon + 12 * 60},
      {41, 100, {2026, 12, 24, 12, 0, 0}, kNoon + 25, kNoon + 12 * 60},
      {40, 100, {2026, 12, 24, 11, 50, 0}, kNoon + 25, kNoon + 2 * 60},
      {40, 100, {2026, 12, 24, 11, 0, 0}, kNoon + 25, kNoon + 25},  // a start now fills it
      {100, 100, {2026, 12, 24, 12, 0, 0}, kNoon, kNoon},
      {150, 100, {}, kNoon, kNoon},
      {40, 100, {2026, 12, 24, 13, 0, 0}, kNoon, kNoon + 72 * 60},  // the clock was set back
      {40, 100, {2026, 12, 24, 15, 0, 0}, kNoon + 25, kNoon + 12 * 60, "UTC+3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(AddEnergy::stampText(c.stamp) + " " + std::to_string(c.have));
    Clock clock;
    clock.setZone(*TimeZone::parse(c.zone));
    FarmTimers farm;
    farm.energy = FarmTimers::Energy{c.have, c.most, c.stamp};
    const std::optional<std::int64_t> full = energyFullAt(farm, c.now, clock);
    EXPECT_EQ(full, c.full);
    ASSERT_TRUE(full);
    // Energy above the maximum is kept, not cut down: 150 of 100 stays 150.
    EXPECT_EQ(farmAt(farm, *full, clock).energy, std::max(c.have, c.most));
    // One second earlier must still fall short, which proves the moment is the first. When the
    // answer is now, the energy may have been full for a while, so there is nothing to compare.
    if (*full > c.now) {
      EXPECT_LT(farmAt(farm, *full - 1, clock).energy, c.most);
    }
  }
  FarmTimers noStamp;
  noStamp.energy = FarmTimers::Energy{40, 100, std::nullopt};
  // Without a stamp there is no moment to count from, and without energy nothing to fill; both
  // give no answer.
  EXPECT_EQ(energyFullAt(noStamp, kNoon, Clock()), std::nullopt);
  EXPECT_EQ(energyFullAt(FarmTimers{}, kNoon, Clock()), std::nullopt);
}

TEST(FarmTimers, TheNextQuestIsTheFirstStillToCome) {
  EXPECT_EQ(nextQuestAt(aFarm(), kNoon), kNoon + 600);
  // A quest due exactly now no longer counts as to come, so the search moves on to the next.
  EXPECT_EQ(nextQuestAt(aFarm(), kNoon + 600), kNoon + 7200);
  EXPECT_EQ(nextQuestAt(aFarm(), kNoon + 7200), std::nullopt);
}

class ReadFarmTimers : public SaveFolderTest {
 protected:
  ReadFarmTimers() : SaveFolderTest("farm-timers") {}
};

// Objects give the locations, and the id in brackets picks the file. The id mine stands on two
// objects but yields one location, the barrel's name has no arrows and yields none, and the
// unplanted bed is left out.
TEST_F(ReadFarmTimers, TheTimersAreReadWithoutWritingOrSayingAnything) {
  loadAndStart(R"({"name": "timers", "objects": [
    {"name": "Шахта↑Шахта↑[mine]"}, {"name": "Лес↑Лес↑[forest]"}, {"name": "again↑Шахта↑[mine]"},
    {"name": "Бочка[barrel]"},
    {"name": "Грядка[1]", "components": {"Harvest": {"planted": true, "plantName": "Морковь",
                                                    "startTime": 100, "needSeconds": 30}}},
    {"name": "Грядка[2]", "components": {"Harvest": {}}}, {"name": "{Мельница}[3]↑↑"}]})");
  engine.files.writeText(dir + "/Buildings.json", R"({"Items": [
    {"name": "{Мельница}[3]↑↑", "building": "Мельница", "endTime": 50},
    {"name": "{Амбар}[4]↑↑", "building": "Амбар", "endTime": 60}]})");  // no barn stands there
  engine.files.writeText(dir + "/forest.json", "{\"items\": [");  // damaged: its previous is read
  engine.files.writeText(dir + "/forest.json.prev",
                         "{\"items\": [{\"name\": \"Пшеница\", \"endTime\": 9}]}");
  engine.files.writeText(dir + "/mine.json", "{\"items\": [{\"name\": \"Rybi\", \"endTime\": 5}]}");
  // Loading the scene may log lines of its own; from here on, only the read could add any.
  log->lines.clear();
  const FarmTimers timers = readFarmTimers(engine, nullptr, nullptr);
  ASSERT_EQ(timers.locations.size(), 2u);
  EXPECT_EQ(timers.locations[0].name, "Шахта");
  ASSERT_EQ(timers.locations[0].queue.size(), 1u);
  EXPECT_EQ(timers.locations[0].queue[0].endTime, 5);
  EXPECT_EQ(timers.locations[1].name, "Лес");
  ASSERT_EQ(timers.locations[1].queue.size(), 1u);
  EXPECT_EQ(timers.locations[1].queue[0].endTime, 9);
  ASSERT_EQ(timers.beds.size(), 1u);
  EXPECT_EQ(timers.beds[0].crop, "Морковь");
  EXPECT_EQ(timers.beds[0].startTime, 100);
  EXPECT_EQ(timers.beds[0].needSeconds, 30);
  ASSERT_EQ(timers.builds.size(), 1u);
  EXPECT_EQ(timers.builds[0].building, "Мельница");
  EXPECT_EQ(timers.builds[0].endTime, 50);
  // Nothing in this scene or folder provides energy or quests, so one stays unset and the other
  // empty, and looking for them must not create a file.
  EXPECT_FALSE(timers.energy);
  EXPECT_TRUE(timers.quests.empty());
  EXPECT_FALSE(engine.files.exists(dir + "/Quests.json"));
  EXPECT_FALSE(engine.files.exists(dir + "/barrel.json"));
  EXPECT_EQ(engine.files.readText(dir + "/forest.json"), "{\"items\": [");
  // A write still waiting would escape the listing below, so the queue is emptied first.
  engine.files.drain();
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    EXPECT_EQ(entry.path().filename().string().find("broken"), std::string::npos);
  EXPECT_TRUE(log->lines.empty());
}

// Spans are cut down, not rounded, to at most two units, and a zero second unit is dropped: 11700
// seconds are 3 hours 15 minutes, while 2 days, 4 hours and a minute lose the minute.
TEST(OutlookText, SpansAndMomentsAreSaidToTheMinuteAndNeverBelowZero) {
  const struct {
    std::int64_t seconds;
    const char* said;
  } spans[] = {{-5, "меньше минуты"}, {59, "меньше минуты"},
               {60, "1 мин"},         {3600, "1 ч"},
               {11700, "3 ч 15 мин"}, {86400 * 2 + 3600 * 4 + 60, "2 дн 4 ч"},
               {86400, "1 дн"}};
  for (const auto& s : spans) EXPECT_EQ(spanText(s.seconds), s.said) << s.seconds;
  const LocalDateTime today{2026, 12, 24, 9, 5, 0};
  EXPECT_EQ(clockText({2026, 12, 24, 0, 18, 59}, today), "00:18");
  EXPECT_EQ(clockText({2026, 12, 25, 13, 7, 0}, today), "25.12 13:07");
  // The same day a year later is not today, so the date is written, though without its year.
  EXPECT_EQ(clockText({2027, 12, 24, 9, 5, 0}, today), "24.12 09:05");
}

TEST(OutlookText, TheFarmAtAMomentAndWhatCameBetweenTwo) {
  Clock clock;
  const FarmTimers farm = aFarm();
  EXPECT_EQ(farmAtText(farmAt(farm, kNoon + 60, clock)),
            "Энергия 45 / 100\nКвесты 1 из 3\nШахта: готово 1 из 2\nЛес: пусто\n"
            "Грядки: созрело 1 из 3\nПостройки: готово 1 из 1");
  // The energy needs 12 more minutes from noon and quest b comes after 10, hence 12:12 and 12:10.
  EXPECT_EQ(comingText(energyFullAt(farm, kNoon, clock), nextQuestAt(farm, kNoon), kNoon, clock),
            "Энергия полная в 12:12 · Новый квест в 12:10");
  // A full moment that is not after now is said without a time, and with no quest to come that
  // part is left out.
  EXPECT_EQ(comingText(kNoon, std::nullopt, kNoon, clock), "Энергия полная");
  // Only differences are listed: energy 100 - 40 = 60, quest b, both mine items, three beds and
  // the mill. The forest gained nothing and is not mentioned.
  EXPECT_EQ(changesText(farmAt(farm, kNoon, clock), farmAt(farm, kNoon + 3600, clock), "полная"),
            "Энергия +60, полная\nНовых квестов: 1\nШахта: готово 2\nСозрело: Морковь 2, "
            "Пшеница 1\nПостроено: Мельница 1");
  // Nothing falls due within ten seconds, so the energy is given as its plain value instead of a
  // gain.
  EXPECT_EQ(changesText(farmAt(farm, kNoon, clock), farmAt(farm, kNoon + 10, clock), std::nullopt),
            "Энергия 40");
}

}  // namespace
}  // namespace farm::testing
