// The particle system: a burst and a steady stream from the object's place, lives that end, a
// cap, and a run that stops unless it loops.
#include "platform/render/particle_system.h"

#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

class Particles : public SceneTest {
 protected:
  ParticleSystem& start(const std::string& fields) {
    Scene& scene = load(R"({"objects": [{"name": "Fountain", "position": [1, 2, 3],
      "components": {"ParticleSystem": )" +
                        fields + "}}]}");
    return *scene.findPath("Fountain")->getComponent<ParticleSystem>();
  }
};

TEST_F(Particles, ABurstAndAStreamLeaveTheObjectsPlaceAndLiveTheirTime) {
  ParticleSystem& fountain = start(
      R"({"burst": 5, "rateOverTime": 12.5, "startLifetime": 1, "startSpeed": 2, "spread": 0,
          "gravity": 0, "startColor": "#ff000080"})");
  frames(1);
  ASSERT_EQ(fountain.particles().size(), 5u);  // the burst; the stream owes a quarter
  EXPECT_EQ(fountain.particles()[0].position, Vector3(1, 2, 3));
  EXPECT_EQ(fountain.particles()[0].color, Color(1, 0, 0, 128 / 255.0f));
  frames(3);
  EXPECT_EQ(fountain.particles().size(), 6u);
  EXPECT_NEAR(fountain.particles()[0].position.y, 2 + 2 * 0.06f, 1e-5);  // straight up
  frames(56);  // a second later the burst is gone; one every fourth frame lives a second
  EXPECT_EQ(fountain.particles().size(), 13u);
  EXPECT_LT(fountain.colorOf(fountain.particles()[0]).a, 0.5f * 128 / 255.0f);  // fading
}

TEST_F(Particles, AtMostTheCapLivesAndARunWithoutLoopStopsAfterItsDuration) {
  ParticleSystem& fountain =
      start(R"({"rateOverTime": 100, "maxParticles": 7, "loop": false, "duration": 0.5})");
  frames(10);
  EXPECT_EQ(fountain.particles().size(), 7u);
  frames(16);
  EXPECT_FALSE(fountain.playing());
  frames(100);
  EXPECT_TRUE(fountain.particles().empty());
  fountain.Play();
  frames(1);
  EXPECT_EQ(fountain.particles().size(), 2u);
}

TEST_F(Particles, TheSameSeedSendsThemTheSameWay) {
  std::vector<Vector3> first;
  for (int run = 0; run < 2; ++run) {
    engine.scenery.seed(7);
    ParticleSystem& fountain = start(R"({"burst": 20, "spread": 60})");
    frames(3);
    std::vector<Vector3> seen;
    for (const auto& p : fountain.particles()) {
      seen.push_back(p.position);
      EXPECT_GT(p.velocity.y, 0);  // within 60 degrees of up, gravity notwithstanding
    }
    if (run == 0) first = seen;
    EXPECT_EQ(seen, first);
  }
}

TEST_F(SceneTest, AParticleSystemRefusesAnImpossibleSetting) {
  for (const char* fields : {R"({"startLifetime": 0})", R"({"spread": 200})", R"({"burst": -1})"}) {
    const SceneLoad result = loadSceneText(engine, std::string(R"({"objects": [{"name": "F",
      "components": {"ParticleSystem": )") + fields + "}}]}",
                                           "test.json");
    EXPECT_EQ(result.scene, nullptr) << fields;
  }
}

}  // namespace
}  // namespace farm::testing
