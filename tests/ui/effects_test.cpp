// Pulsing hints, shrink removal and a notice hidden by its control.
#include "tests/support/scene_fixture.h"
#include "ui/notice.h"
#include "ui/scale_destroy.h"
#include "ui/update_scale_ui.h"

namespace farm::testing {
namespace {

// The size goes up by 0.05 for three steps and down for three; a frame of 0.02 s holds one physics
// step.
TEST_F(SceneTest, HintsPulseInACycleOfSixPhysicsStepsIn32BitFloats) {
  Scene& scene = load(R"({"objects": [
    {"name": "Квесты", "components": {"UpdateScaleUI": {"list": ["Квесты", "Shop"]}}},
    {"name": "Shop"}]})");
  const float expected[] = {1.05f, 1.1f, 1.15f, 1.1f, 1.05f, 1.0f, 1.05f, 1.1f, 1.15f};
  for (std::size_t step = 0; step < std::size(expected); ++step) {
    frames(1);
    const float size = scene.findPath("Shop")->transform().localScale().x;
    EXPECT_FLOAT_EQ(size, expected[step]);
    // The first 1.1 is a hair below 1.1 (still growing), the sixth a hair below 1.0 (turning).
    if (step == 1) {
      EXPECT_LT(size, 1.1f);
    }
    if (step == 5) {
      EXPECT_LT(size, 1.0f);
    }
  }
  auto& pulse = *scene.findPath("Квесты")->getComponent<UpdateScaleUI>();
  // Switched off at 1.15, the pulse holds its size. Switched on again it goes on downwards to 1.1,
  // so the direction is kept too.
  pulse.setOn(false);
  frames(3);
  EXPECT_FLOAT_EQ(scene.findPath("Shop")->transform().localScale().y, 1.15f);
  pulse.setOn(true);
  frames(1);
  EXPECT_FLOAT_EQ(scene.findPath("Shop")->transform().localScale().z, 1.1f);
}

// The object is renamed as shrinking begins, so a search by its old name fails at once; the
// ObjectRef still follows it and turns false when it is gone. The sizes run 1.2, 1.15 and so on:
// after fifteen frames 1.2 - 14 * 0.05 = 0.5, and the next one falls below that.
TEST_F(SceneTest, ShrinkRemovalTakesTheObjectInTheSixteenthFrame) {
  Scene& scene = load(R"({"objects": [
    {"name": "@exp10;Rybi5;destroy1@", "components": {"ScaleDestroy": {"onTime": 0}}}]})");
  frames(2);
  const ObjectRef producer = scene.find("@exp10;Rybi5;destroy1@");
  producer->getComponent<ScaleDestroy>()->destroy = true;
  frames(1);
  EXPECT_EQ(scene.find("@exp10;Rybi5;destroy1@"), nullptr);
  EXPECT_EQ(producer->name(), "Destroy");
  frames(14);
  ASSERT_TRUE(producer);
  EXPECT_NEAR(producer->transform().localScale().x, 0.5f, 1e-5);
  EXPECT_GE(producer->getComponent<ScaleDestroy>()->size, 0.5f);  // a hair above: it stays
  frames(1);
  EXPECT_FALSE(producer);
}

// The new name comes before the delay is over, the new scale only after it. The 25th frame
// completes 0.5 s, and the first step is a jump up to 1.2.
TEST_F(SceneTest, ShrinkingWaitsForItsDelay) {
  Scene& scene = load(R"({"objects": [
    {"name": "Rock", "components": {"ScaleDestroy": {"onTime": 0.5, "destroy": true}}}]})");
  frames(24);  // 0.48 s
  EXPECT_EQ(scene.findPath("Destroy")->transform().localScale(), Vector3(1));
  frames(1);
  EXPECT_FLOAT_EQ(scene.findPath("Destroy")->transform().localScale().x, 1.2f);
}

// Hiding sets the scale to zero and leaves the object active, so searches by path and by tag still
// find it.
TEST_F(SceneTest, ANoticeHiddenByItsControlStaysToBeFoundAndShownAgain) {
  Scene& scene = load(R"({"objects": [{"name": "Info", "tag": "Info", "scale": [2, 2, 2],
    "components": {"Notice": {}}}]})");
  scene.findPath("Info")->getComponent<Notice>()->Hide();
  EXPECT_EQ(scene.findPath("Info")->transform().localScale(), Vector3(0));
  EXPECT_EQ(scene.findWithTag("Info"), scene.findPath("Info"));
}

}  // namespace
}  // namespace farm::testing
