// The clock: game time, the wall clock, local time and spans between clock readings.
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <string>

namespace farm {
namespace {

// Fifty steps of 0.02 have to come to exactly 1.0, as the comparison allows no rounding error. The
// same steps move the manual wall clock on by one second, and the zone changes only how that
// moment reads, not the moment itself.
TEST(Clock, GameTimeDrivesTheManualWallClockAndLocalTime) {
  Clock clock;
  clock.setUnix(1798070400);  // 2026-12-24 00:00 UTC
  clock.setZone(*TimeZone::parse("UTC+3"));
  for (int i = 0; i < 50; ++i) clock.advance(0.02);
  EXPECT_EQ(clock.timeSinceStart(), 1.0);
  EXPECT_EQ(clock.unixSeconds(), 1798070401);
  EXPECT_EQ(clock.localNow().iso(), "2026-12-24T03:00:01+03:00");
  // The shift takes 1798070401 back to 1798063200.5, which reads as 1798063200 because whole
  // seconds round down. That is 22:00 UTC the day before, so 01:00 at UTC+3.
  clock.shiftUnix(-7200.5);
  EXPECT_EQ(clock.unixSeconds(), 1798063200);
  EXPECT_EQ(clock.localNow().hour, 1);
  clock.restart();
  EXPECT_EQ(clock.timeSinceStart(), 0.0);
  EXPECT_EQ(clock.unixSeconds(), 1798063200);  // the wall goes on across restarts
}

TEST(Clock, ASystemWallReadsTheSystemOnlyWhenFollowed) {
  // An independent reading of the system clock to compare with. The checks allow 5 seconds because
  // the two readings are taken at different moments.
  const auto systemSeconds = [] {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
  };
  Clock clock(Clock::Wall::System);
  EXPECT_NEAR(clock.unixTime(), systemSeconds(), 5.0);
  // The check after the advance is exact although real time passes between the two readings, so
  // the clock must hold the reading it took and add only the 0.25 s of game time.
  const std::int64_t followed = clock.unixMicros();
  clock.advance(0.25);  // within a frame every reading agrees; game time moves it on
  EXPECT_EQ(clock.unixMicros(), followed + 250'000);
  // Setting the time moves even a system wall away from the system's time, and following it again
  // brings it back.
  clock.setUnix(0);
  clock.followSystemWall();
  EXPECT_NEAR(clock.unixTime(), systemSeconds(), 5.0);

  // A clock made without arguments has a manual wall, and following the system leaves its time as
  // it was set.
  Clock manual;
  manual.setUnixMicros(1'500'000);
  manual.followSystemWall();
  EXPECT_EQ(manual.unixMicros(), 1'500'000);
  // INT64_MAX microseconds is some 9.2e12 seconds, far past the year 9999, so this setter has to
  // stop at the ends of the range too.
  manual.setUnixMicros(INT64_MAX);
  EXPECT_EQ(manual.unixSeconds(), Clock::kLatestUnix);
  manual.setUnixMicros(INT64_MIN);
  EXPECT_EQ(manual.unixSeconds(), Clock::kEarliestUnix);
}

// 4102444800 does not fit in a signed 32-bit integer. Half a second before the epoch reads as -1,
// where cutting off the fraction would give 0.
TEST(Clock, UnixSecondsAreSixtyFourBitAndFloorBeforeTheEpoch) {
  Clock clock;
  clock.setUnix(4102444800);  // 2100-01-01
  EXPECT_EQ(clock.localNow().year, 2100);
  clock.setUnix(0);
  clock.shiftUnix(-0.5);
  EXPECT_EQ(clock.unixSeconds(), -1);
}

TEST(Clock, TheManualWallStopsAtTheEndsOfItsRange) {
  // Each case sets the clock, then shifts it. A shift of 1e300 or infinity has no 64-bit value, so
  // it must be limited before it becomes an integer. NaN leaves the time alone. Half a second past
  // the latest second stays there, while 1.5 s after the earliest rounds down to one second after
  // it.
  const struct {
    std::int64_t set;
    double shift;
    std::int64_t unix;
  } cases[] = {
      {INT64_MAX, 0, Clock::kLatestUnix},
      {INT64_MIN, 0, Clock::kEarliestUnix},
      {0, 1e300, Clock::kLatestUnix},
      {0, -1e300, Clock::kEarliestUnix},
      {0, std::numeric_limits<double>::infinity(), Clock::kLatestUnix},
      {0, std::numeric_limits<double>::quiet_NaN(), 0},
      {Clock::kLatestUnix, 0.5, Clock::kLatestUnix},
      {Clock::kEarliestUnix, 1.5, Clock::kEarliestUnix + 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.set << " + " << c.shift);
    Clock clock;
    clock.setUnix(c.set);
    clock.shiftUnix(c.shift);
    EXPECT_EQ(clock.unixSeconds(), c.unix);
  }
  Clock clock;
  // Game time cannot carry the wall past its end either, and both ends must still format as
  // four-digit years.
  clock.setUnix(Clock::kLatestUnix);
  clock.advance(5);
  EXPECT_EQ(clock.localNow().iso(), "9999-12-31T23:59:59+00:00");
  clock.setUnix(Clock::kEarliestUnix);
  EXPECT_EQ(clock.localNow().iso(), "0001-01-01T00:00:00+00:00");
}

TEST(Clock, ASpanBetweenTwoReadingsCountsTheirClockFacesOnly) {
  // The parts of a negative span are each negative and cut towards zero: 10:00:00 less 12:05:09 is
  // -2 h, -5 min and -9 s, and its -7509 s make -125 whole minutes. In the first case 1440 + 180 +
  // 4 gives 1624, with the 5 s dropped.
  const struct {
    LocalDateTime later, earlier;
    std::int64_t days;
    int hours, minutes, seconds;
    std::int64_t totalMinutes;
  } cases[] = {
      {{2026, 12, 24, 3, 4, 5}, {2026, 12, 23, 0, 0, 0}, 1, 3, 4, 5, 1624},
      {{2027, 1, 1, 0, 3, 0}, {2026, 12, 31, 23, 58, 0}, 0, 0, 5, 0, 5},
      {{2024, 3, 1, 0, 0, 0}, {2024, 2, 28, 0, 0, 0}, 2, 0, 0, 0, 2880},  // a leap year
      {{2026, 5, 1, 10, 7, 59}, {2026, 5, 1, 10, 8, 5}, 0, 0, 0, -6, 0},
      {{2026, 5, 1, 10, 0, 0}, {2026, 5, 1, 12, 5, 9}, 0, -2, -5, -9, -125},
      // The same moment in two zones: the clock faces differ by three hours.
      {{2026, 5, 1, 13, 0, 0, 10800}, {2026, 5, 1, 10, 0, 0, 0}, 0, 3, 0, 0, 180},
      // From the first moment of the year 1.
      {{2026, 1, 1, 0, 0, 0}, {1, 1, 1, 0, 0, 0}, 739616, 0, 0, 0, 739616LL * 1440},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.later.iso() + " - " + c.earlier.iso());
    const TimeSpan span = c.later - c.earlier;
    EXPECT_EQ(span.days(), c.days);
    EXPECT_EQ(span.hours(), c.hours);
    EXPECT_EQ(span.minutes(), c.minutes);
    EXPECT_EQ(span.seconds(), c.seconds);
    EXPECT_EQ(span.totalMinutes(), c.totalMinutes);
  }
}

TEST(TimeZone, ParsesOffsetsAndNamedZones) {
  struct Case {
    const char* text;
    bool valid;
    int offset;
  } cases[] = {{"UTC", true, 0},
               {"UTC+3", true, 10800},
               {"+05:30", true, 19800},
               {"-0800", true, -28800},
               {"UTC+15", false, 0},
               {"Mars/Olympus", false, 0},
               {"../etc", false, 0},
               {"Europe", false, 0},  // a folder of the database, not a zone
               {"Europe//Moscow", false, 0},
               {"Europe/Moscow/", false, 0}};
  const std::string longName = "Europe/" + std::string(200'000, 'a');
  EXPECT_FALSE(TimeZone::parse(longName)) << "a long name is refused without recursing";
  EXPECT_FALSE(TimeZone::parse("UTC+" + std::string(200'000, '1')));
  for (const Case& c : cases) {
    const auto zone = TimeZone::parse(c.text);
    EXPECT_EQ(zone.has_value(), c.valid) << c.text;
    // The offset is read only from a zone that parsed and was meant to, so a wrong result fails
    // the check above without an empty optional being dereferenced.
    if (zone && c.valid) {
      EXPECT_EQ(zone->offsetAt(0), c.offset) << c.text;
    }
  }
  // The named zone is checked only where it can be parsed, so the test also passes on a machine
  // that lacks it.
  if (const auto moscow = TimeZone::parse("Europe/Moscow")) {
    EXPECT_EQ(moscow->offsetAt(1798070400), 10800);
  }
}

}  // namespace
}  // namespace farm
