// Operations registered by name and the events that call them.
#include "platform/ui/button.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The two Add calls bring the count to 2 + 5 = 7, which shows that each call received its own
// argument. Mark takes none and leaves its line in the journal.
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

// An operation is looked up by its name and the kind of its argument together, so text given to
// Add fails just as an unknown name does. Neither call touches the count, and the log names the
// kind that was given.
TEST_F(SceneTest, ACallWithTheWrongArgumentIsLoggedAndSkipped) {
  Scene& scene = load(R"({"objects": [{"name": "Target", "components": {"Probe": {}}}]})");
  GameObject* target = scene.findPath("Target");
  invoke({target, "Probe", "Add", std::string("two")});
  invoke({target, "Probe", "Missing", {}});
  EXPECT_EQ(target->getComponent<Probe>()->count, 0);
  EXPECT_TRUE(log->contains("error: no operation Probe.Add taking string on \"Target\""));
  EXPECT_TRUE(log->contains("error: no operation Probe.Missing taking none on \"Target\""));
}

// Both ways of naming an asset are covered: the recipe field holds Soup, while the button's call
// passes Stew. The click reaches the asset itself because Cook is registered as taking an asset of
// type Recipe.
TEST_F(SceneTest, AssetsAreNamedByFieldsAndByTheArgumentsOfCalls) {
  Scene& scene = load(R"({"objects": [
    {"name": "Kitchen", "components": {"Cook": {"recipe": "Soup"},
      "Button": {"onClick": [{"target": "Kitchen", "call": "Cook.Cook", "arg": "Stew"}]}}}],
   "assets": [{"name": "Soup", "type": "Recipe", "minutes": 20},
              {"name": "Stew", "type": "Recipe", "minutes": 90}]})");
  GameObject& kitchen = *scene.findPath("Kitchen");
  const Cook& cook = *kitchen.getComponent<Cook>();
  EXPECT_EQ(cook.recipe->minutes, 20);
  EXPECT_EQ(cook.recipe->type, "Recipe");
  kitchen.getComponent<Button>()->click();
  ASSERT_NE(cook.cooked, nullptr);
  EXPECT_EQ(cook.cooked->name, "Stew");
  // A copied object shares its assets with the original, so the pointers are compared and not the
  // contents.
  const GameObject& copy = scene.instantiate(kitchen);
  EXPECT_EQ(copy.getComponent<Cook>()->recipe.get(), cook.recipe.get());
  EXPECT_EQ(componentType<Cook>().operation("Cook")->argument, ArgumentKind::Asset);
  EXPECT_EQ(componentType<Cook>().operation("Cook")->assetType, "Recipe");
}

TEST(ComponentType, KnowsWhichStepsAComponentTakesPart) {
  // The steps are a set of bits, one for each kind of step the component takes part in, and none
  // for Plain.
  EXPECT_EQ(componentType<Probe>().steps, unsigned(kFrameStep | kPhysicsStep));
  EXPECT_EQ(componentType<Plain>().steps, 0u);
  EXPECT_EQ(componentType<Probe>().operation("Add")->argument, ArgumentKind::Int);
}

}  // namespace
}  // namespace farm::testing
