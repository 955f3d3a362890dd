// Watering: a tap spends a charge and enlarges the object; every watering object refills.
#include "crops/watering.h"

#include <limits>

#include "state/resources_controller.h"
#include "tests/crops/bed_fixture.h"

namespace farm::testing {
namespace {

// Frames of 1/16 s add up exactly, so that 80 of them make exactly 5 seconds.
constexpr double kFrame = 0.0625;

// There is no bed and no garden here, so the helpers of BedTest that look for them cannot be used
// with this scene.
constexpr const char* kSaplings = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Саженец", "scale": [0.5, 0.5, 0.5], "components": {
    "Collider": {}, "Watering": {"counter": "Water"}}},
  {"name": "Water", "components": {"UIElement": {}, "Text": {}}}]})";

class WateringTest : public BedTest {
 protected:
  void start(int water) {
    BedTest::start(kSaplings, kFrame);
    // Set after the first frame, which has already put 1/16 s into the refill time.
    ledger().water = water;
  }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
  Vector3 scale() { return object("Саженец").transform().localScale(); }
  // Takes two frames, 1/8 s of refill time, so a few taps stay far below the 5 seconds of a
  // refill.
  void tap() {
    pointAt({0, 0, 0});
    engine.input.press(PointerButton::Primary);
    frames(1, kFrame);
    engine.input.release(PointerButton::Primary);
    frames(1, kFrame);
  }
};

TEST_F(WateringTest, ATapSpendsAChargeAndEnlargesTheObject) {
  // Each charge adds 0.5 to the scale: two taps take 0.5 to 1.5, and a third finds no charge and
  // changes nothing. A negative count is treated as empty and left as it is.
  struct Case {
    int water, taps;
    float scale;
    int left;
  } cases[] = {{0, 1, 0.5f, 0}, {2, 2, 1.5f, 0}, {2, 3, 1.5f, 0}, {-3, 1, 0.5f, -3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.water) + " charges, " + std::to_string(c.taps) + " taps");
    start(c.water);
    for (int i = 0; i < c.taps; ++i) tap();
    EXPECT_EQ(scale(), Vector3(c.scale));
    EXPECT_EQ(ledger().water, c.left);
  }
}

TEST_F(WateringTest, AChargeComesBackOnlyOnceMoreThanFiveSecondsHavePassed) {
  start(0);
  frames(79, kFrame);  // 5 s with the first frame
  EXPECT_EQ(ledger().water, 0) << "exactly 5 s does not refill";
  frames(1, kFrame);
  EXPECT_EQ(ledger().water, 1);
  // 80 frames are exactly 5 s again. Had the 1/16 s over the limit been carried on, this would be
  // 5.0625 s and a second charge would have come.
  frames(80, kFrame);
  EXPECT_EQ(ledger().water, 1) << "the time beyond 5 s is dropped";
  frames(1, kFrame);
  EXPECT_EQ(ledger().water, 2);
  tap();
  EXPECT_EQ(scale(), Vector3(1.0f));
}

TEST_F(WateringTest, EveryWateringObjectRefillsTheOneCounter) {
  start(0);
  // The second object keeps its own time. In 90 frames, 5.625 s, each of the two refills once.
  object("Water").addComponent<Watering>();
  frames(90, kFrame);
  EXPECT_EQ(ledger().water, 2);
}

TEST_F(WateringTest, TheRefillStopsAtTheLimitOfACount) {
  start(std::numeric_limits<std::int32_t>::max());
  // 12.5 s, time for two refills, either of which would wrap the count to a negative number.
  frames(200, kFrame);
  EXPECT_EQ(ledger().water, std::numeric_limits<std::int32_t>::max());
}

TEST_F(WateringTest, TheCounterShowsTheChargesOverTheObject) {
  start(3);
  frames(1, kFrame);
  EXPECT_EQ(text("Water"), "Вода: 3");
  // The camera looks straight down, so the top of the volume falls on the object's own screen
  // point, (640, 360), and 24 pixels more give 384.
  EXPECT_LT(glm::length(Vector2(object("Water").transform().position()) - Vector2(640, 384)), 1e-3)
      << "24 pixels over the top of its volume";
  tap();
  EXPECT_EQ(text("Water"), "Вода: 2");
}

}  // namespace
}  // namespace farm::testing
