// Timed routines wait game time or frames, resume between frames and end with their object.
#include <gmock/gmock.h>

#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

class Waiter : public Component {
 public:
  static constexpr std::string_view typeName = "Waiter";
  void earlyStart() override { startRoutine(Tick()); }
  Routine Tick() {
    for (;;) {
      ticks.push_back(engine().clock.timeSinceStart());
      if (inTurn)
        co_await seconds(10).inTurn();
      else
        co_await seconds(10);
    }
  }
  bool inTurn = false;
  std::vector<double> ticks;
};

class Counter : public Component {
 public:
  static constexpr std::string_view typeName = "Counter";
  void start() override { startRoutine(EveryFrame()); }
  Routine EveryFrame() {
    for (int i = 0; i < 3; ++i) {
      ++frames;
      co_await nextFrame();
    }
    done = true;
  }
  int frames = 0;
  bool done = false;
};

class RoutineTest : public SceneTest {
 protected:
  Scene& scene() {
    Scene& s = load(R"({"objects": [{"name": "A"}]})");
    object = s.findPath("A");
    waiter = &object->addComponent<Waiter>();
    engine.startScene();
    return s;
  }
  GameObject* object = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenEveryTenSecondsAcrossFrames) {
  scene();
  EXPECT_THAT(waiter->ticks, ::testing::ElementsAre(0.0));
  frames(499);  // 9.98 s
  EXPECT_EQ(waiter->ticks.size(), 1u);
  frames(1);  // 10 s
  ASSERT_EQ(waiter->ticks.size(), 2u);
  EXPECT_DOUBLE_EQ(waiter->ticks[1], 10.0);
  frames(1, 25);  // one long frame resumes it once
  EXPECT_EQ(waiter->ticks.size(), 3u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDeactivated) {
  scene();
  object->setActive(false);
  object->setActive(true);
  frames(600);
  EXPECT_EQ(waiter->ticks.size(), 1u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsDestroyed) {
  Scene& s = scene();
  s.destroy(*object);
  frames(600);  // under the sanitizers: no use of the freed component
  EXPECT_EQ(s.find("A"), nullptr);
}

TEST_F(SceneTest, RoutinesDueTogetherInTurnResumeAFewAFrameInSceneOrder) {
  Scene& s = load(R"({"objects": [{"name": "Plain"}]})");
  std::vector<Waiter*> waiters;
  for (int i = 0; i < 3 * Scene::kTurnsPerFrame + 1; ++i) {
    waiters.push_back(&s.createObject("W" + std::to_string(i)).addComponent<Waiter>());
    waiters.back()->inTurn = true;
  }
  const Waiter& plain = s.findPath("Plain")->addComponent<Waiter>();
  engine.startScene();  // every first step at 0
  frames(500 + 3);      // 10 s, and the frames of the turns
  EXPECT_THAT(plain.ticks, ::testing::ElementsAre(0.0, 10.0));
  const auto turn = [](std::size_t i) { return 10.0 + 0.02 * double(i / Scene::kTurnsPerFrame); };
  for (std::size_t i = 0; i < waiters.size(); ++i) {
    ASSERT_EQ(waiters[i]->ticks.size(), 2u) << i;
    EXPECT_NEAR(waiters[i]->ticks[1], turn(i), 1e-9) << i;
  }
  frames(500);  // each waits its 10 s from its own turn: they no longer come due together
  for (std::size_t i = 0; i < waiters.size(); ++i)
    EXPECT_NEAR(waiters[i]->ticks.at(2), turn(i) + 10, 1e-9) << i;
}

TEST_F(SceneTest, WaitingAFrameResumesInTheNextFrame) {
  Scene& s = load(R"({"objects": [{"name": "A"}]})");
  engine.startScene();
  auto& counter = s.findPath("A")->addComponent<Counter>();
  frames(1);  // starts, first step
  EXPECT_EQ(counter.frames, 1);
  frames(1);
  EXPECT_EQ(counter.frames, 2);
  frames(2);
  EXPECT_EQ(counter.frames, 3);
  EXPECT_TRUE(counter.done);
}

}  // namespace
}  // namespace farm::testing
