// The helpers around construction: the progress bar over a marker, the shop's close control,
// clones dropped on "Spawn", background objects named and turned, and objects cleared when they
// start inside another.
#include <gtest/gtest.h>

#include <cmath>

#include "construction/build_manager.h"
#include "construction/generate_background.h"
#include "construction/generate_check.h"
#include "construction/show_build_progress.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Seen from straight above, as the construction site is: (x, 0, z) at (640 + 36 x, 360 + 36 z).
constexpr const char* kCamera = R"(
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 10}}})";

using FieldHelpers = SceneTest;

// Compares each side on its own with a small tolerance, since the positions come from float
// projection. The checks are not fatal, so one call can report several wrong sides.
void expectNear(const Rect& got, const Rect& want) {
  EXPECT_NEAR(got.x, want.x, 1e-3);
  EXPECT_NEAR(got.y, want.y, 1e-3);
  EXPECT_NEAR(got.width, want.width, 1e-3);
  EXPECT_NEAR(got.height, want.height, 1e-3);
}

// The bar is 90 wide: 4 of 10 seconds gone fill 90 * 4 / 10 = 36 and leave 6. With 5.8 seconds
// left the text also reads 6. Past the end the fill stops at 90 while the text goes on to -2, and
// a build time of 0 or less gives a full bar and 0.
TEST_F(FieldHelpers, TheBarFillsWithTheTimeGoneAndCountsTheWholeSecondsLeft) {
  load(std::string(R"({"name": "bar", "objects": [)") + kCamera + R"(,
    {"name": "Marker", "position": [2, 0, 0], "components": {"ShowBuildProgress": {
      "background": "bar_back.png", "fillTexture": "bar_fill.png"}}}]})");
  engine.startScene();
  auto& bar = *engine.scene()->findPath("Marker")->getComponent<ShowBuildProgress>();
  const struct {
    float buildTime, gone;
    float fill;
    const char* left;
  } cases[] = {
      {10, 4, 36, "6"},   {10, 4.2f, 37.8f, "6"}, {10, 0, 0, "10"},
      {10, 12, 90, "-2"}, {0, 1, 90, "0"},  // nothing to wait for
      {-3, 1, 90, "0"},
  };
  for (const auto& c : cases) {
    bar.follow(c.buildTime, c.gone);
    // Drawn items pile up until cleared; without this the count of 3 would hold for the first case
    // only.
    engine.gui.clear(engine.screenSize);
    bar.drawUI();
    const auto& items = engine.gui.items();
    // Fatal, because the items are indexed right below: background, fill and text, in drawing
    // order.
    ASSERT_EQ(items.size(), 3u);
    // Centred on the marker's screen point (712, 360), four bar heights above it.
    expectNear(items[0].rect, {667, 320, 90, 10});
    EXPECT_EQ(items[0].content, "bar_back.png");
    EXPECT_EQ(items[1].content, "bar_fill.png");
    expectNear(items[1].rect, {667, 320, 90, 10});  // drawn whole, clipped to the fill
    // The fill shows in the clip and not in the rectangle, so the texture is cut off instead of
    // squeezed.
    EXPECT_NEAR(items[1].clip.width, c.fill, 1e-3) << c.buildTime << " " << c.gone;
    EXPECT_EQ(items[2].content, c.left) << c.buildTime << " " << c.gone;
    expectNear(items[2].rect, {712, 315, 90, 75});
    EXPECT_EQ(items[2].color, Color(0, 0, 0, 1));
  }
}

// The marker stays inactive for ten frames of 0.02 seconds, so its start time must be 0.2, the
// moment it is switched on, and not the start of the scene. The 8 seconds reach it through
// Progress, whose current building is Barn.
TEST_F(FieldHelpers, AMarkerTakesTheBuildTimeOfTheBuildingChosenLast) {
  load(R"({"name": "bar", "objects": [{"name": "Marker", "active": false, "components": {
    "ShowBuildProgress": {"buildingToPlace": "Progress"}}}],
   "assets": [{"name": "Barn", "type": "BuildingSO", "buildTime": 8},
              {"name": "Progress", "type": "BuildProgressSO", "currentBuilding": "Barn"}]})");
  engine.startScene();
  frames(10);
  GameObject& marker = *engine.scene()->findPath("Marker");
  marker.setActive(true);
  // No frame is stepped after the activation, so both values must be set by the time setActive
  // returns.
  const auto& bar = *marker.getComponent<ShowBuildProgress>();
  EXPECT_EQ(bar.buildTime, 8);
  EXPECT_NEAR(bar.startTime, 0.2, 1e-4);
}

// Dim is the control object: it would reveal a Cancel that hides more than the panel it refers to.
TEST_F(FieldHelpers, TheShopClosesAndNothingElse) {
  load(R"({"name": "shop", "objects": [
    {"name": "Panel"}, {"name": "Dim"},
    {"name": "Close", "components": {"BuildManager": {"shopPanel": "Panel"}}}]})");
  engine.startScene();
  engine.scene()->findPath("Close")->getComponent<BuildManager>()->Cancel();
  EXPECT_FALSE(engine.scene()->findPath("Panel")->activeSelf());
  EXPECT_TRUE(engine.scene()->findPath("Dim")->activeSelf());
}

TEST_F(FieldHelpers, ASpawnPressDropsOneCloneAboveThePointHit) {
  load(std::string(R"({"name": "spawn", "objects": [)") + kCamera + R"(,
    {"name": "Spawn", "scale": [4, 0.2, 4], "components": {"Collider": {},
      "ClickTileMap": {"gameObject": "template:Balloon"}}},
    {"name": "Well", "position": [6, 0, 0], "components": {"Collider": {}}},
    {"name": "Button", "position": [640, 432, 0], "components": {
      "UIElement": {"size": [40, 40]}}}],
   "templates": [{"name": "Balloon", "position": [9, 9, 9]}]})");
  engine.startScene();
  // Counts by the name a clone gets, so the template itself is not included.
  const auto balloons = [&] {
    int count = 0;
    for (GameObject* o : engine.scene()->allObjects()) count += o->name() == "Balloon(Clone)";
    return count;
  };
  // Steps the given number of frames with the button down and one more after the release, so that
  // the next press counts as a new one.
  const auto press = [&](Vector2 at, int held) {
    engine.input.movePointer(at);
    engine.input.press(PointerButton::Primary);
    frames(held);
    engine.input.release(PointerButton::Primary);
    frames(1);
  };
  // Five frames with the button down must still give one clone: the press acts once, not in each
  // frame it is held.
  press({676, 360}, 5);  // (1, 0, 0), held for five frames
  EXPECT_EQ(balloons(), 1);
  const GameObject* balloon = engine.scene()->find("Balloon(Clone)");
  EXPECT_NEAR(balloon->transform().position().x, 1, 1e-3);
  // Spawn is a unit box scaled to a height of 0.2, so its top is at 0.1. The template's own
  // position of (9, 9, 9) must not show up in the clone.
  EXPECT_NEAR(balloon->transform().position().y, 1.6, 1e-3);  // the top of Spawn, plus 1.5
  EXPECT_NEAR(balloon->transform().position().z, 0, 1e-3);
  EXPECT_EQ(balloon->transform().parent(), nullptr);
  press({676, 360}, 1);
  EXPECT_EQ(balloons(), 2);
  // 856 is 640 + 36 * 6, the middle of the well: a collider is hit there, but not the one named
  // Spawn.
  press({856, 360}, 1);  // the well
  press({640, 432}, 1);  // the button over Spawn
  press({100, 100}, 1);  // nothing at all
  EXPECT_EQ(balloons(), 2);
}

// The id is 70000000 plus the index in the list, and it replaces an id already in the name. The
// null entry uses up index 4, so the last rock gets 70000005 and not 70000004.
TEST_F(FieldHelpers, BackgroundObjectsGetFixedIdsAndASlightRandomTilt) {
  load(R"({"name": "background", "objects": [
    {"name": "Bush"}, {"name": "Tree[1000001]"}, {"name": "Rock[3] by [the] gate"},
    {"name": "a"}, {"name": "b"}, {"name": "Rock[3]"},
    {"name": "Background", "components": {"GenerateBackground": {"list": [
      "Bush", "Tree[1000001]", "Rock[3] by [the] gate", "a", null, "Rock[3]"]}}}]})");
  engine.startScene();
  const auto& objects = engine.scene()->roots();
  const char* named[] = {"Bush[70000000]",      "Tree[70000001]",
                         "Rock gate[70000002]",  // its id ran from the first "[" to the last "]"
                         "a[70000003]",         "b",  // not in the list
                         "Rock[70000005]"};
  for (std::size_t i = 0; i < std::size(named); ++i) EXPECT_EQ(objects[i]->name(), named[i]);
  const auto& all = objects;
  float turns = 0;
  // Leaves out b, which is not in the list and is checked separately below.
  for (const GameObject* object : {all[0], all[1], all[2], all[3], all[5]}) {
    const Vector3 up = object->transform().rotation() * Vector3(0, 1, 0);
    // The angle between the turned up vector and the world's up is the tilt. The minimum keeps a y
    // that rounding has pushed just above 1 from making acos return NaN.
    EXPECT_LE(std::acos(std::min(up.y, 1.0f)), glm::radians(4.25f)) << object->name();
    turns += std::abs(object->transform().eulerAngles().y);
  }
  // The turns are random and a single one may come out near 0, so only their sum is checked.
  EXPECT_GT(turns, 0);
  // Exact equality, since an object outside the list must not be touched at all.
  EXPECT_EQ(all[4]->transform().rotation(), kIdentityRotation);
}

// The house reaches from x -2 to 2 and the first bush from 1 to 2, so they overlap; the second
// bush starts at 5.5 and is clear. The length of the first frame varies because the outcome must
// not depend on how much time that frame covers.
TEST_F(FieldHelpers, AnObjectStartingInsideAnotherIsClearedAndTheCheckThenGoes) {
  for (const double firstFrame : {0.02, 0.01, 0.005}) {
    load(R"({"name": "bushes", "objects": [
      {"name": "House", "scale": [4, 2, 4], "components": {"Collider": {}}},
      {"name": "Bush in the house", "position": [1.5, 0, 0], "components": {
        "Collider": {"isTrigger": true}, "GenerateCheck": {}}},
      {"name": "Bush by the road", "position": [6, 0, 0], "components": {
        "Collider": {"isTrigger": true}, "GenerateCheck": {}}}]})");
    // startScene is not called here, so the frame under test is the first thing the loaded scene
    // meets.
    frames(1, firstFrame);
    frames(3);
    EXPECT_EQ(engine.scene()->findPath("Bush in the house"), nullptr) << firstFrame;
    GameObject* kept = engine.scene()->findPath("Bush by the road");
    ASSERT_NE(kept, nullptr) << firstFrame;
    // The check removes itself from an object that passes. If it stayed, moving the bush into the
    // house below would clear it.
    EXPECT_EQ(kept->getComponent<GenerateCheck>(), nullptr) << firstFrame;
    // Later overlaps clear nothing.
    kept->transform().setPosition({1.5f, 0, 0});
    frames(2);
    EXPECT_NE(engine.scene()->findPath("Bush by the road"), nullptr) << firstFrame;
  }
}

}  // namespace
}  // namespace farm::testing
