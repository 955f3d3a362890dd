// Energy: the catch-up for the time away by the local clock, the unit every 12 seconds, the
// display, and the stamp.
#include "quests/add_energy.h"

#include "platform/ui/text.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

constexpr std::int64_t k2027 = 1798761600;  // 2027-01-01 00:00 UTC
// The counts live in the labels as text, so a test sets up the component by writing labels and
// judges it by reading them: 10 units of at most 100. The show label has no text until the
// component fills it.
constexpr const char* kEnergy = R"({"name": "energy", "objects": [
  {"name": "energy", "components": {"Text": {"text": "10"}}},
  {"name": "max", "components": {"Text": {"text": "100"}}},
  {"name": "show", "components": {"Text": {}}},
  {"name": "Energy", "components": {"AddEnergy": {
    "energy": "energy", "maxEnergy": "max", "energyShow": "show"}}}]})";

class AddEnergyTest : public SaveFolderTest {
 protected:
  AddEnergyTest() : SaveFolderTest("energy") {}
  // Starts the scene at `unix` with `energy` and the stamp (none when empty).
  void start(const std::string& stamp, std::int64_t unix, const std::string& energy = "10") {
    // One test may start the scene several times on the same engine. Without the delete, the stamp
    // of the start before would remain and the case would not be a first start.
    if (stamp.empty())
      engine.prefs.deleteKey(std::string(kEnergyStampKey));
    else
      engine.prefs.setString(std::string(kEnergyStampKey), stamp);
    // The clock has to be set before the scene starts, because the catch-up at the start measures
    // from the stamp to this moment.
    engine.clock.setUnix(unix);
    load(kEnergy);
    // This goes between load and start: loading puts back the 10 of the scene text, and the
    // catch-up adds to what the label holds when the scene starts.
    label("energy").text = energy;
    engine.startScene();
  }
  Text& label(const std::string& name) {
    return *engine.scene()->findPath(name)->getComponent<Text>();
  }
  std::string stamp() { return engine.prefs.getString(std::string(kEnergyStampKey)); }
  AddEnergy& energy() { return *engine.scene()->findPath("Energy")->getComponent<AddEnergy>(); }
};

TEST_F(AddEnergyTest, TheStampIsTheLocalDayMonthYearHourAndMinuteWithoutLeadingZeros) {
  // The 42 seconds are dropped from the text, which is why the time read back has second 0.
  // Reading is more lenient than writing: leading zeros are accepted, and 29 February passes
  // because 2024 is a leap year.
  const LocalDateTime march{2024, 3, 5, 9, 7, 42};
  EXPECT_EQ(AddEnergy::stampText(march), "5/3/2024 9:7");
  const std::optional<LocalDateTime> read = AddEnergy::parseStamp("5/3/2024 9:7");
  ASSERT_TRUE(read);
  EXPECT_EQ(AddEnergy::stampText(*read), "5/3/2024 9:7");
  EXPECT_EQ(read->second, 0);
  EXPECT_TRUE(AddEnergy::parseStamp("05/03/2024 09:07"));
  EXPECT_TRUE(AddEnergy::parseStamp("29/2/2024 23:59"));
}

TEST_F(AddEnergyTest, TheFirstStartAddsNothingAndWritesTheStamp) {
  start("", k2027 + 9 * 3600 + 7 * 60 + 30);
  EXPECT_EQ(label("energy").text, "10");
  EXPECT_EQ(stamp(), "1/1/2027 9:7");
  EXPECT_EQ(label("show").text, "10 / 100▲");
}

TEST_F(AddEnergyTest, TheStartAddsFiveUnitsForEveryMinuteBoundaryPassedSinceTheStamp) {
  struct Case {
    const char* stamp;
    std::int64_t now;
    const char* zone;
    const char* before;
    const char* after;
  };
  // From 23:58 to 00:03 five boundaries pass, so 10 + 5 * 5 = 35, while 98 stops at 100 and 150 is
  // not cut down. One boundary lies between 10:07 and 10:08:05, none before 10:07:59. In UTC+1 the
  // clock reads 11:01, 61 minutes and 305 units after the stamp, hence the cap. A local time
  // before the stamp adds nothing.
  const Case cases[] = {
      {"31/12/2026 23:58", k2027 + 3 * 60, "UTC", "10", "35"},
      {"31/12/2026 23:58", k2027 + 3 * 60, "UTC", "98", "100"},
      {"31/12/2026 23:58", k2027 + 3 * 60, "UTC", "100", "100"},
      {"31/12/2026 23:58", k2027 + 3 * 60, "UTC", "150", "150"},
      {"1/1/2027 10:7", k2027 + 10 * 3600 + 8 * 60 + 5, "UTC", "10", "15"},
      {"1/1/2027 10:7", k2027 + 10 * 3600 + 7 * 60 + 59, "UTC", "10", "10"},
      {"1/1/2027 10:0", k2027 + 10 * 3600 + 60, "UTC+1", "10", "100"},
      {"1/1/2027 10:7", k2027 + 10 * 3600 + 2 * 60, "UTC", "10", "10"},
      {"1/1/2027 10:0", k2027 + 10 * 3600, "-03:00", "10", "10"},
      {"1/1/2000 0:0", k2027, "UTC", "-4000000", "100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stamp) + " to " + std::to_string(c.now) + " " + c.zone);
    // The zone is set ahead of the start, since the stamp is in local time and the same moment
    // gives another count of minutes in another zone.
    engine.clock.setZone(*TimeZone::parse(c.zone));
    start(c.stamp, c.now, c.before);
    EXPECT_EQ(label("energy").text, c.after);
    // The stamp is rewritten even where nothing was added, and it moves backwards when the local
    // clock is behind the old one.
    EXPECT_EQ(stamp(), AddEnergy::stampText(engine.clock.localNow()));
  }
}

TEST_F(AddEnergyTest, AStampThatIsNoDateAndTimeAddsNothingAndIsWrittenAnew) {
  // Each text breaks one rule: no date at all, a year of two digits, day 32, 29 February outside a
  // leap year, hour 24, a space before or after, and year 0.
  for (const char* broken : {"garbage", "31/12/26 23:58", "32/1/2026 1:1", "29/2/2027 0:0",
                             "1/1/2027 24:0", " 1/1/2027 10:7", "1/1/2027 10:7 ", "1/1/0000 0:0"}) {
    SCOPED_TRACE(broken);
    log->lines.clear();
    start(broken, k2027 + 3600);
    EXPECT_EQ(label("energy").text, "10");
    EXPECT_EQ(stamp(), "1/1/2027 1:0");
    EXPECT_EQ(log->lines.size(), 1u);
    EXPECT_EQ(label("show").text, "10 / 100▲") << "the routines run";
  }
}

TEST_F(AddEnergyTest, AUnitComesEvery12SecondsTheFirstNotAtOnce) {
  start("", k2027);
  // Frames last a fiftieth of a second, so 12 seconds are 600 frames: after 599 the count still
  // stands, and the next one brings the unit.
  frames(599);
  EXPECT_EQ(label("energy").text, "10");
  frames(1);
  EXPECT_EQ(label("energy").text, "11");
  EXPECT_EQ(label("show").text, "11 / 100▲");
  frames(600);
  EXPECT_EQ(label("energy").text, "12");
  EXPECT_EQ(energy().n, 3);
}

TEST_F(AddEnergyTest, AtTheMaximumNothingIsAddedButTheStampMoves) {
  start("", k2027, "100");
  EXPECT_EQ(stamp(), "1/1/2027 0:0");
  frames(3000);  // a minute
  EXPECT_EQ(label("energy").text, "100");
  EXPECT_EQ(stamp(), "1/1/2027 0:1");
}

TEST_F(AddEnergyTest, AddTakesAnyTotalBelowTheMaximumAndStopsAtALabelWithoutACount) {
  start("", k2027);
  // The sum may go below zero, 10 - 15 = -5, and the largest int on top of that is cut to the
  // maximum of 100.
  energy().Add(-15);
  EXPECT_EQ(label("energy").text, "-5");
  energy().Add(2147483647);
  EXPECT_EQ(label("energy").text, "100");
  // A marker that no clock reading could produce, so the last check proves that an Add which stops
  // at an unreadable maximum leaves the stamp alone as well as the 50 units.
  engine.prefs.setString(std::string(kEnergyStampKey), "before");
  label("max").text = "сто";
  label("energy").text = "50";
  energy().Add(5);
  EXPECT_EQ(label("energy").text, "50");
  EXPECT_EQ(stamp(), "before");
}

}  // namespace
}  // namespace farm::testing
