// Operations registered by name and the events that call them.
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

TEST_F(SceneTest, AWiredEventRunsItsCallsInOrderWithTheirArguments) {
  Scene& scene = load(R"({"objects": [
    {"name": "Target", "components": {"Probe": {"label": "t"}}}
  ]})");
  GameObject* target = scene.findPath("Target");
  Event event{
      {{target, "Probe", "Add", 2}, {target, "Probe", "Mark", {}}, {target, "Probe", "Add", 5}}};
  event.invoke();
  EXPECT_EQ(target->getComponent<Probe>()->count, 7);
  EXPECT_EQ(journal().back(), "t:mark");
}

TEST_F(SceneTest, ACallWithTheWrongArgumentIsLoggedAndSkipped) {
  Scene& scene = load(R"({"objects": [{"name": "Target", "components": {"Probe": {}}}]})");
  GameObject* target = scene.findPath("Target");
  invoke({target, "Probe", "Add", std::string("two")});
  invoke({target, "Probe", "Missing", {}});
  EXPECT_EQ(target->getComponent<Probe>()->count, 0);
  EXPECT_TRUE(log->contains("error: no operation Probe.Add taking string on \"Target\""));
  EXPECT_TRUE(log->contains("error: no operation Probe.Missing taking none on \"Target\""));
}

TEST(ComponentType, KnowsWhichStepsAComponentTakesPart) {
  EXPECT_EQ(componentType<Probe>().steps, unsigned(kFrameStep | kPhysicsStep));
  EXPECT_EQ(componentType<Plain>().steps, 0u);
  EXPECT_EQ(componentType<Probe>().operation("Add")->argument, ArgumentKind::Int);
}

}  // namespace
}  // namespace farm::testing
