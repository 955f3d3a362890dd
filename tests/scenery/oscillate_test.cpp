// Small scenery: oscillations that come back after their period, water that flows, and the
// settings the scene loader refuses.
#include "scenery/oscillate.h"

#include <gtest/gtest.h>

#include "platform/render/renderer.h"
#include "scenery/scroll_uv.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Builds scenes from JSON text, runs them in fixed steps of 0.02 s and compares what the scenery
// components leave in the transform, the renderer or their own fields. start() loads and starts a
// scene and hands back its first root; the looping tests call it again for each case, so a
// reference into the scene before must not be kept. The refusal test goes round start(), because
// it needs the loader's error and not a running scene.
class Scenery : public SceneTest {
 protected:
  GameObject& start(const std::string& scene) {
    load(scene);
    engine.startScene();
    return *engine.scene()->roots()[0];
  }
};

TEST_F(Scenery, AnOscillationIsBackAtItsStartAfterOnePeriod) {
  const struct {
    const char* settings;
    float period;
  } cases[] = {
      {R"("amplitude": 0.05, "period": 1.8)", 1.8f},
      {R"("amplitude": 0.5, "period": 1, "phase": 0.25, "axis": [1, 0, 1])", 1},
      {R"("amplitude": 2.5, "period": 4.5, "turn": true, "axis": [0, 0, 1])", 4.5f},
      {R"("amplitude": 30, "period": 2, "phase": 0.7, "turn": true, "axis": [0, 1, 0])", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settings);
    GameObject& duck =
        start(std::string(R"({"objects": [{"name": "duck", "position": [-7, 0.05, -2],
      "rotation": [0, 35, 0], "components": {"Oscillate": {)") +
              c.settings + "}}}]}");
    const Oscillate& wave = *duck.getComponent<Oscillate>();
    const Transform& t = duck.transform();
    // The pose is noted after one frame, so both ends of the comparison are poses the running wave
    // has set; with a phase of 0.25 the first one need not be where the scene put the duck.
    frames(1);
    const Vector3 startAt = t.localPosition();
    const Quaternion startTurn = t.localRotation();
    float farthest = 0;
    // Steps in one period: 1.8 s gives 90. The float 1.8f is a hair under 1.8, so cutting the
    // quotient off instead of rounding it would give 89 and stop one step short.
    const int period = int(std::lround(c.period / 0.02));
    for (int i = 0; i < period; ++i) {
      frames(1);
      farthest = std::max(farthest, std::abs(wave.offset()));
    }
    EXPECT_LT(glm::distance(t.localPosition(), startAt), 1e-4f);
    // A quaternion and its negative are the same turn, so only the size of the dot product counts;
    // 1 means no difference.
    EXPECT_GT(std::abs(glm::dot(t.localRotation(), startTurn)), 1 - 1e-6f);
    // The steps need not land on the crest. With 50 steps a period a sine is sampled at worst 3.6
    // degrees from it, at 0.998 of its height, which the 1% allows.
    EXPECT_NEAR(farthest, wave.amplitude, wave.amplitude * 0.01f);
  }
}

TEST_F(Scenery, ARandomPhaseIsDrawnForEachObject) {
  start(R"({"objects": [
    {"name": "oak", "components": {"Oscillate": {"randomPhase": true, "phase": 5}}},
    {"name": "birch", "components": {"Oscillate": {"randomPhase": true}}}]})");
  // The oak asks for phase 5, outside the range checked below, so passing shows that the draw
  // replaces a phase the scene sets.
  const float oak = engine.scene()->findPath("oak")->getComponent<Oscillate>()->phase;
  const float birch = engine.scene()->findPath("birch")->getComponent<Oscillate>()->phase;
  for (float phase : {oak, birch}) {
    EXPECT_GE(phase, 0.0f);
    EXPECT_LE(phase, 1.0f);
  }
  EXPECT_NE(oak, birch);
}

TEST_F(Scenery, WaterFlowsAtItsSpeedAndItsOffsetStaysWithinOneTexture) {
  const struct {
    const char* speed;
    int frames;
    Vector2 offset;
  } cases[] = {
      {"[0.02, 0.012]", 50, {0.27f, 0.512f}},  // from where the scene put it
      {"[0.5, 0]", 150, {0.75f, 0.5f}},
      {"[-0.1, -0.3]", 50, {0.15f, 0.2f}},
  };
  // 50 frames are one second: 0.25 + 0.02 = 0.27. In the second case three seconds at 0.5 reach
  // 1.75, which must wrap to 0.75.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    GameObject& pond = start(std::string(R"({"objects": [{"name": "Pond", "components": {
      "Renderer": {"texture": "water.png", "textureOffset": [0.25, 0.5]},
      "ScrollUV": {"speed": )") +
                             c.speed + "}}}]}");
    const Renderer& water = *pond.getComponent<Renderer>();
    EXPECT_EQ(water.texture, "water.png");
    for (int i = 0; i < c.frames; ++i) {
      frames(1);
      // Checked after each frame, since an offset that strayed and came back would pass the check
      // at the end; 1 itself is out, being the same place as 0.
      ASSERT_GE(water.textureOffset.x, 0.0f);
      ASSERT_LT(water.textureOffset.x, 1.0f);
      ASSERT_GE(water.textureOffset.y, 0.0f);
      ASSERT_LT(water.textureOffset.y, 1.0f);
    }
    EXPECT_LT(glm::distance(water.textureOffset, c.offset), 1e-4f);
  }
}

TEST_F(Scenery, SettingsThatCannotWorkAreRefused) {
  const struct {
    const char* component;
    const char* message;
  } cases[] = {
      {R"("Oscillate": {"period": 0})", "Oscillate.period: must be more than 0"},
      {R"("Oscillate": {"axis": [0, 0, 0]})", "Oscillate.axis: must not be zero"},
      {R"("BirdSwarm": {"minBirds": 11})", "BirdSwarm.minBirds: must be from 0 to maxBirds"},
      {R"("BirdSwarm": {"maxBirds": 101})", "BirdSwarm.maxBirds: must be at most 100"},
      {R"("BirdSwarm": {"radius": 0})", "BirdSwarm.radius: must be more than 0"},
      {R"("BirdSwarm": {"maxHeight": 1})", "BirdSwarm.maxHeight: must not be less than minHeight"},
      {R"("BirdSwarm": {"flapSeconds": -1})", "BirdSwarm.flapSeconds: must be more than 0"},
  };
  // One setting is given at a time, so minBirds 11 and maxHeight 1 are refused against the
  // defaults of maxBirds and minHeight; changing those defaults can break these rows.
  for (const auto& c : cases) {
    const SceneLoad result = loadSceneText(
        engine, std::string(R"({"objects": [{"name": "A", "components": {)") + c.component + "}}]}",
        "farm.json");
    EXPECT_EQ(result.error, std::string("farm.json: A: ") + c.message);
  }
}

}  // namespace
}  // namespace farm::testing
