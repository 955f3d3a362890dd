// The clock, the random generator and the preferences store.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/random.h"
#include "tests/support/temp_dir.h"

namespace farm {
namespace {

TEST(Clock, GameTimeDrivesTheManualWallClockAndLocalTime) {
  Clock clock;
  clock.setUnix(1798070400);  // 2026-12-24 00:00 UTC
  clock.setZone(*TimeZone::parse("UTC+3"));
  // Repeated addition of 0.02 must leave no rounding error, since the total is compared with 1.0
  // exactly.
  for (int i = 0; i < 50; ++i) clock.advance(0.02);
  EXPECT_EQ(clock.timeSinceStart(), 1.0);
  EXPECT_EQ(clock.unixSeconds(), 1798070401);
  EXPECT_EQ(clock.localNow().iso(), "2026-12-24T03:00:01+03:00");
  // This lands on 1798063200.5, which rounds down to 1798063200. In UTC+3 that moment is one
  // o'clock at night.
  clock.shiftUnix(-7200.5);
  EXPECT_EQ(clock.unixSeconds(), 1798063200);
  EXPECT_EQ(clock.localNow().hour, 1);
  clock.restart();
  EXPECT_EQ(clock.timeSinceStart(), 0.0);
  EXPECT_EQ(clock.unixSeconds(), 1798063200);  // the wall goes on across restarts
}

TEST(Clock, UnixSecondsAreSixtyFourBitAndFloorBeforeTheEpoch) {
  Clock clock;
  clock.setUnix(4102444800);  // 2100-01-01
  EXPECT_EQ(clock.localNow().year, 2100);
  clock.setUnix(0);
  // Half a second before the epoch belongs to second -1, because seconds round down and not
  // towards zero.
  clock.shiftUnix(-0.5);
  EXPECT_EQ(clock.unixSeconds(), -1);
}

TEST(TimeZone, ParsesOffsetsAndNamedZones) {
  struct Case {
    const char* text;
    bool valid;
    int offset;
  } cases[] = {{"UTC", true, 0},        {"UTC+3", true, 10800}, {"+05:30", true, 19800},
               {"-0800", true, -28800}, {"UTC+15", false, 0},   {"Mars/Olympus", false, 0},
               {"../etc", false, 0}};
  // An offset is in seconds east of UTC: +05:30 is 5 * 3600 + 30 * 60 = 19800, and -0800 is
  // -28800.
  for (const Case& c : cases) {
    const auto zone = TimeZone::parse(c.text);
    EXPECT_EQ(zone.has_value(), c.valid) << c.text;
    if (zone && c.valid) {
      EXPECT_EQ(zone->offsetAt(0), c.offset) << c.text;
    }
  }
  if (const auto moscow = TimeZone::parse("Europe/Moscow")) {
    EXPECT_EQ(moscow->offsetAt(1798070400), 10800);
  }
}

// Integer ranges leave out their upper end, so range(0, 3) gives 0, 1 or 2, while float ranges may
// return theirs. A range whose ends are equal returns that value.
TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
  Random a(42), b(42);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    const int x = a.range(1000000, 10000000);
    EXPECT_EQ(x, b.range(1000000, 10000000));
    EXPECT_GE(x, 1000000);
    EXPECT_LT(x, 10000000);
    const int small = a.range(0, 3);
    // The result is dropped, but b has to make the same draws as a. Without this one the next
    // comparison would set different places of the sequence against each other.
    b.range(0, 3);
    sawMin |= small == 0;
    sawMax |= small == 2;
    const float f = a.range(-1.0f, 1.0f);
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

// The order of the members matters: the file's path is built from dir, and files is given log, so
// each must be declared after what it uses.
class PrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what an earlier run left, so that no test opens old preferences.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  std::string dir = testing::tempDir("prefs");
  std::string file = dir + "/prefs.json";
  Log log;
  Files files{log};
};

TEST_F(PrefsTest, KeepsTypedValuesAcrossARestartWithoutAnExplicitSave) {
  {
    // No save is called, so the values have to be handed over by the time this block ends and the
    // first Prefs is destroyed.
    Prefs prefs(files, log);
    prefs.open(file);
    prefs.setInt("ShadowQuality", 2);
    prefs.setFloat("volume", 0.5f);
    prefs.setString("AddedEnergyTime", "2026-12-23 10:00:00");
    prefs.setString("gone", "x");
    prefs.deleteKey("gone");
  }
  Prefs again(files, log);
  again.open(file);
  EXPECT_EQ(again.getInt("ShadowQuality"), 2);
  EXPECT_EQ(again.getFloat("volume"), 0.5f);
  EXPECT_EQ(again.getString("AddedEnergyTime"), "2026-12-23 10:00:00");
  EXPECT_FALSE(again.hasKey("gone"));
  // Asking for a key under another type gives the caller's default, here 7, and does not convert
  // the stored 0.5.
  EXPECT_EQ(again.getInt("volume", 7), 7);  // a float is not an int
}

// Text that cannot be parsed opens as empty preferences, and its contents stay readable beside the
// file under the added ending .broken.
TEST_F(PrefsTest, ABrokenFileIsKeptAsideNotLost) {
  files.writeText(file, "{ broken");
  Prefs prefs(files, log);
  prefs.open(file);
  EXPECT_FALSE(prefs.hasKey("anything"));
  EXPECT_EQ(files.readText(file + ".broken").value_or(""), "{ broken");
}

}  // namespace
}  // namespace farm
