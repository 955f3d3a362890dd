// The clock: game time, the wall clock and local time.
#include "platform/clock.h"

#include <gtest/gtest.h>

namespace farm {
namespace {

TEST(Clock, GameTimeDrivesTheManualWallClockAndLocalTime) {
  Clock clock;
  clock.setUnix(1798070400);  // 2026-12-24 00:00 UTC
  clock.setZone(*TimeZone::parse("UTC+3"));
  for (int i = 0; i < 50; ++i) clock.advance(0.02);
  EXPECT_EQ(clock.timeSinceStart(), 1.0);
  EXPECT_EQ(clock.unixSeconds(), 1798070401);
  EXPECT_EQ(clock.localNow().iso(), "2026-12-24T03:00:01+03:00");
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

}  // namespace
}  // namespace farm
