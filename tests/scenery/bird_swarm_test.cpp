// The flock over the farm: 6 to 10 birds drawn by the engine's generator, circling within their
// radius and heights, flapping, and never in the way of a tap.
#include "scenery/bird_swarm.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/physics/collider.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The swarm's object stands at z -8, not at the origin, so birds that circled the origin would be
// noticed. The wings are 1.5 wide at rest, which is the upper limit of the flap.
constexpr const char* kSky = R"({"objects": [
  {"name": "Birds", "position": [0, 0, -8], "components": {"BirdSwarm": {
    "bird": "template:Bird", "radius": 12, "minHeight": 7, "maxHeight": 10}}}
], "templates": [
  {"name": "Bird", "children": [{"name": "body"}, {"name": "wings", "scale": [1.5, 0.05, 0.3]}]}
]})";

class Flock : public SceneTest {
 protected:
  void start(std::uint64_t seed = 1, const char* scene = kSky) {
    // Seeded before the scene is loaded and started, so the draws that make the flock all come
    // from this seed.
    engine.seedRandom(seed);
    load(scene);
    engine.startScene();
  }
  std::vector<GameObject*> birds() const {
    return engine.scene()->findPath("Birds")->transform().children();
  }
  std::vector<Vector3> places() const {
    std::vector<Vector3> at;
    for (const GameObject* bird : birds()) at.push_back(bird->transform().position());
    return at;
  }
};

TEST_F(Flock, SixToTenNamedBirdsWithoutVolumesFlyOffWhateverTheSeed) {
  std::set<std::size_t> counts;
  // Forty seeds are enough for each size from 6 to 10 to turn up at least once; the set comparison
  // also fails on a size outside that range.
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    start(seed);
    const auto flock = birds();
    counts.insert(flock.size());
    for (std::size_t i = 0; i < flock.size(); ++i) {
      EXPECT_EQ(flock[i]->name(), "bird " + std::to_string(i + 1));
      // The bird itself and its second child, the wings, are checked for a collider, since one on
      // either could catch a tap meant for the farm.
      for (const GameObject* part : {flock[i], flock[i]->transform().children()[1]})
        EXPECT_EQ(part->getComponent<Collider>(), nullptr);
    }
  }
  EXPECT_EQ(counts, (std::set<std::size_t>{6, 7, 8, 9, 10}));
}

TEST_F(Flock, StaysWithinItsRadiusAndHeightsAndKeepsMovingAndFlapping) {
  start();
  const Vector3 centre(0, 0, -8);
  std::vector<Vector3> before = places();
  // Each starts at the far end of its range, so the first frame already replaces them with a real
  // span.
  float narrowest = 1.5f, widest = 0;
  for (int frame = 0; frame < 3000; ++frame) {  // a minute
    frames(1);
    const std::vector<Vector3> now = places();
    for (std::size_t i = 0; i < now.size(); ++i) {
      // The radius is measured on the ground plane with the height left out, as the height has
      // limits of its own. The small margins allow for float rounding.
      const Vector3 out = now[i] - centre;
      ASSERT_LE(glm::length(Vector3(out.x, 0, out.z)), 12 + 1e-3f) << "frame " << frame;
      ASSERT_GE(now[i].y, 7 - 1e-4f) << "frame " << frame;
      ASSERT_LE(now[i].y, 10 + 1e-4f) << "frame " << frame;
      // Compared with the frame before, so a bird that stops for a single frame fails the test.
      ASSERT_GT(glm::distance(now[i], before[i]), 0.0f) << "frame " << frame;
    }
    before = now;
    // The flap is the wings' width: it has to fall below 0.6 and come back above 1.4, but not grow
    // past the template's 1.5.
    const float span = birds()[0]->transform().findChild("wings")->transform().localScale().x;
    narrowest = std::min(narrowest, span);
    widest = std::max(widest, span);
  }
  EXPECT_LT(narrowest, 0.6f);
  EXPECT_GT(widest, 1.4f);
  EXPECT_LE(widest, 1.5f);
}

TEST_F(Flock, TheSameSeedFliesTheSameWay) {
  std::vector<std::vector<Vector3>> flights;
  for (std::uint64_t seed : {7, 7, 8}) {
    start(seed);
    frames(500);
    flights.push_back(places());
  }
  // The places are compared exactly, without a margin, after 500 frames or ten seconds. Anything
  // in the flight that did not come from the seed and the frame count would make the two runs with
  // seed 7 differ.
  EXPECT_EQ(flights[0], flights[1]);
  EXPECT_NE(flights[0], flights[2]);
}

TEST_F(Flock, WithoutABirdToCloneTheSkyStaysEmpty) {
  // The component has no bird set at all; it must outlast several frames, leave no children and
  // say why in the log.
  start(1, R"({"objects": [{"name": "Birds", "components": {"BirdSwarm": {}}}]})");
  frames(5);
  EXPECT_TRUE(birds().empty());
  EXPECT_TRUE(log->contains("warning: BirdSwarm on \"Birds\": no bird to clone"));
}

}  // namespace
}  // namespace farm::testing
