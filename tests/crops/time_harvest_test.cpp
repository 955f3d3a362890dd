// The harvest countdown: its text, its routine from the date-time minimum, and the label that
// shows a bed's time to ripe over it.
#include "crops/time_harvest.h"

#include "crops/harvest_countdown.h"
#include "state/json_helper.h"
#include "tests/crops/bed_fixture.h"

namespace farm::testing {
namespace {

constexpr std::int64_t kMorning = kNow + 10 * 3600 + 20 * 60 + 30;  // 10:20:30

// Whole days are dropped, so a day and three hours shows as 03. Each part carries its own sign,
// which does not count as a digit: -3723 seconds become -01, -02 and -03, while -5 marks only the
// seconds.
TEST(CountdownText, ShowsTheHoursMinutesAndSecondsOfTheSpanInTwoDigitsAtLeast) {
  struct Case {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{86400 + 3 * 3600 + 4 * 60 + 5, "03 H :04 M :05 S"},
               {2 * 3600 + 5 * 60 + 9, "02 H :05 M :09 S"},
               {0, "00 H :00 M :00 S"},
               {-5, "00 H :00 M :-05 S"},
               {-(3600 + 2 * 60 + 3), "-01 H :-02 M :-03 S"},
               {-(400LL * 86400 + 23 * 3600), "-23 H :00 M :00 S"}};
  for (const Case& c : cases) EXPECT_EQ(countdownText(TimeSpan{c.seconds}), c.text) << c.seconds;
}

class CountdownTest : public BedTest {
 protected:
  // The beds, a countdown label, its keeper, and move controls that show the selected bed's.
  void start() {
    Json scene = Json::parse(kBeds);
    // The label starts hidden, so the component that shows it sits on a separate, active object.
    scene["objects"].push_back(Json::parse(R"({"name": "Timer", "active": false,
      "components": {"UIElement": {}, "Text": {}, "TimeHarvest": {"time": "Timer"}}})"));
    scene["objects"].push_back(Json::parse(
        R"({"name": "Countdown", "components": {"HarvestCountdown": {"label": "Timer"}}})"));
    scene["objects"].push_back(Json::parse(R"({"name": "Move controls", "active": false})"));
    // Index 4 is "Field" in kBeds. An object put before it there would shift the index, and the
    // setting would go to the wrong object without an error.
    scene["objects"][4]["components"]["Garden"]["canvasBlock"] = "Move controls";
    BedTest::start(scene.dump());
  }
  bool shown() { return object("Timer").activeSelf(); }
};

TEST_F(CountdownTest, CountsDownFromTheDateTimeMinimumOnceItsRoutineRuns) {
  engine.clock.setUnix(kMorning);
  start();
  // Created after the scene's first frame and given no end, so the countdown keeps its starting
  // value, the first moment of year 1.
  GameObject& label = engine.scene()->createObject("Clock");
  label.addComponent<Text>();
  TimeHarvest& countdown = label.addComponent<TimeHarvest>();
  countdown.time = &label;
  EXPECT_EQ(countdown.end(), (LocalDateTime{1, 1, 1, 0, 0, 0, 0}));
  countdown.startRoutine(countdown.CheckHarvest());
  // The text is there before any frame runs. The span back to year 1 is negative, and without its
  // days only the time of day is left, each part with a minus.
  EXPECT_EQ(text("Clock"), "-10 H :-20 M :-30 S");
  EXPECT_TRUE(logged("2026-12-24T10:20:30+00:00"));
  // 60 frames are 1.2 s, enough to pass one whole second.
  frames(60);
  EXPECT_EQ(text("Clock"), "-10 H :-20 M :-31 S") << "a second later";
}

TEST_F(CountdownTest, AGrowingBedUnderThePointerShowsItsTimeToRipe) {
  start();
  EXPECT_FALSE(shown());
  // Planting leaves the pointer on the bed, which is what brings the label up.
  plant();
  EXPECT_TRUE(shown());
  EXPECT_EQ(text("Timer"), "00 H :01 M :00 S");
  const Vector2 bedOnScreen(engine.mainCamera()->worldToScreenPoint({0, 0, 0}));
  // The label stands 45 pixels above the bed's point on the screen.
  EXPECT_LT(
      glm::length(Vector2(object("Timer").transform().position()) - bedOnScreen - Vector2(0, 45)),
      1e-3);
  frames(60);
  EXPECT_EQ(text("Timer"), "00 H :00 M :59 S") << "a second later";
  pointAt({0, 0, 3});
  frames(1);
  EXPECT_FALSE(shown());
  pointAt({4, 0, 0});
  frames(1);
  EXPECT_FALSE(shown()) << "an empty bed shows nothing";
  // Moves the clock past the ripe moment. Harvest mode is off, so the bed stays planted and the
  // label shows the word for ripe in place of a count.
  engine.clock.shiftUnix(60);
  pointAtBed();
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(text("Timer"), "Созрело!");
}

TEST_F(CountdownTest, TheBedSelectedForMovingShowsItsTimeWhileTheMoveControlsShow) {
  start();
  plant();
  garden().moveName = kBed;
  // With the pointer off the bed, only the selection for moving can show the label.
  pointAt({0, 0, 3});
  frames(1);
  EXPECT_FALSE(shown()) << "the move controls are hidden";
  object("Move controls").setActive(true);
  frames(1);
  EXPECT_TRUE(shown());
  EXPECT_EQ(text("Timer"), "00 H :01 M :00 S");
}

}  // namespace
}  // namespace farm::testing
