// The order in which the engine runs components' steps.
#include <gmock/gmock.h>

#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

using ::testing::ElementsAre;

// There are three probes in spite of the name, as C is a child of B. Steps visit a parent before
// its children and the roots in file order, hence a, b, c.
constexpr const char* kTwoProbes = R"({"objects": [
  {"name": "A", "components": {"Probe": {"label": "a"}}},
  {"name": "B", "components": {"Probe": {"label": "b"}},
   "children": [{"name": "C", "components": {"Probe": {"label": "c"}}}]}
]})";

// Each kind of step finishes for all the objects before the next kind begins, so a start may rely
// on the early start of any object in the scene.
TEST_F(SceneTest, EveryEarlyStartRunsBeforeAnyStartThenPhysicsThenFrameSteps) {
  load(kTwoProbes);
  frames(1);
  EXPECT_THAT(journal(),
              ElementsAre("a:early", "b:early", "c:early", "a:start", "b:start", "c:start",
                          "a:physics", "b:physics", "c:physics", "a:frame", "b:frame", "c:frame"));
}

TEST_F(SceneTest, PhysicsStepsFollowTheirOwnRate) {
  load(R"({"objects": [{"name": "A", "components": {"Probe": {"label": "a"}}}]})");
  // Steps are 0.02 s apart: 0.05 s holds two and leaves 0.01 s, which the next frame's 0.01 s
  // completes to a third.
  frames(1, 0.05);  // two steps due, 0.01 s carried over
  frames(1, 0.01);  // one more
  int physics = 0;
  for (const auto& line : journal()) physics += line == "a:physics";
  EXPECT_EQ(physics, 3);
}

TEST_F(SceneTest, CloneMadeDuringPlayWakesAtOnceAndStartsBeforeItsFirstFrameStep) {
  Scene& scene = load(R"({"objects": [], "templates": [
    {"name": "Seed", "components": {"Probe": {"label": "clone"}}}]})");
  frames(1);
  // The journal is shared by all the probes, so it is emptied to leave only what follows.
  journal().clear();
  // The early start runs inside this call, before it returns, while the start waits for the next
  // frame.
  scene.instantiate(*scene.findTemplate("Seed"));
  EXPECT_THAT(journal(), ElementsAre("clone:early"));
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("clone:early", "clone:start", "clone:physics", "clone:frame"));
}

// An inactive object misses even its early start. Activation runs that at once, and the other
// steps follow in the next frame, as they do for a clone.
TEST_F(SceneTest, InactiveObjectsRunNoStepsUntilTheirFirstActivation) {
  Scene& scene = load(R"({"objects": [
    {"name": "Hidden", "active": false, "components": {"Probe": {"label": "h"}}}]})");
  frames(2);
  EXPECT_TRUE(journal().empty());
  scene.findPath("Hidden")->setActive(true);
  EXPECT_THAT(journal(), ElementsAre("h:early"));
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("h:early", "h:start", "h:physics", "h:frame"));
}

TEST_F(SceneTest, DisabledComponentsSkipTheirSteps) {
  Scene& scene = load(kTwoProbes);
  frames(1);
  journal().clear();
  scene.findPath("A")->getComponent<Probe>()->setEnabled(false);
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("b:physics", "c:physics", "b:frame", "c:frame"));
}

// In its frame step, turns the probes on its `others` off if on, on if off.
class Switch : public Component {
 public:
  static constexpr std::string_view typeName = "Switch";
  void visit(FieldVisitor& v) override { v("others", others); }
  // Every name in the list must be that of a live object with a Probe, because neither is checked
  // here.
  void frameStep() override {
    for (const ObjectRef& other : others) {
      Probe& probe = *other->getComponent<Probe>();
      probe.setEnabled(!probe.enabled());
    }
  }
  std::vector<ObjectRef> others;
};

// In the first frame C is off for physics, then S turns B off and C on between a's frame step and
// theirs, so c runs and b does not. The second frame begins that way round, and S swaps them back
// before b's turn.
TEST_F(SceneTest, AStepThatTurnsComponentsOnOrOffCountsForTheRestOfThePass) {
  TypeRegistry::global().addComponent<Switch>();
  Scene& scene = load(R"({"objects": [
    {"name": "A", "components": {"Probe": {"label": "a"}}},
    {"name": "S", "components": {"Switch": {"others": ["B", "C"]}}},
    {"name": "B", "components": {"Probe": {"label": "b"}}},
    {"name": "C", "components": {"Probe": {"label": "c"}}}]})");
  // S stays off through the first frame, so all three probes start normally before any switching.
  scene.findPath("S")->getComponent<Switch>()->setEnabled(false);
  frames(1);
  scene.findPath("C")->getComponent<Probe>()->setEnabled(false);
  scene.findPath("S")->getComponent<Switch>()->setEnabled(true);
  journal().clear();
  frames(2);
  EXPECT_THAT(journal(), ElementsAre("a:physics", "b:physics", "a:frame", "c:frame", "a:physics",
                                     "c:physics", "a:frame", "b:frame"));
}

TEST_F(SceneTest, DestroyedObjectsStayUntilTheEndOfTheFrame) {
  Scene& scene = load(kTwoProbes);
  frames(1);
  GameObject& b = *scene.findPath("B");
  // A reference turns false once its object is gone, so it can still be asked after the frame in
  // which a plain pointer would be left dangling.
  const ObjectRef child = scene.findPath("B/C");
  // This only marks B. The object and its child leave at the end of the next frame that runs,
  // which is why the reference b can still be used below.
  scene.destroy(b);
  EXPECT_EQ(scene.find("B"), &b);  // still there for the rest of this frame
  frames(1);
  EXPECT_EQ(scene.find("B"), nullptr);
  EXPECT_EQ(scene.find("C"), nullptr);
  EXPECT_FALSE(child);
  EXPECT_EQ(scene.roots().size(), 1u);
}

TEST_F(SceneTest, DestroyNowTakesTheObjectOutAtOnce) {
  Scene& scene = load(kTwoProbes);
  frames(1);
  const ObjectRef b = scene.findPath("B");
  // Unlike destroy, this needs no frame to pass: the reference is empty and the child is out of
  // the scene as soon as the call returns.
  scene.destroyNow(*b);
  EXPECT_FALSE(b);
  EXPECT_EQ(scene.find("C"), nullptr);
  journal().clear();
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("a:physics", "a:frame"));
}

TEST_F(SceneTest, DestroyAfterADelayWaitsForItsTime) {
  Scene& scene = load(kTwoProbes);
  const ObjectRef a = scene.findPath("A");
  // The delay is counted in game time: the object outlasts four frames and is gone after the
  // fifth.
  scene.destroyAfter(*a, 0.1);
  frames(4);
  EXPECT_TRUE(a);
  frames(1);
  EXPECT_FALSE(a);
}

TEST_F(SceneTest, RemovedComponentsGoAtTheEndOfTheFrame) {
  Scene& scene = load(kTwoProbes);
  frames(1);
  GameObject& a = *scene.findPath("A");
  // Only the component goes, and not before the frame ends, so code still running in that frame
  // can find it. The object itself stays.
  scene.removeComponent(*a.getComponent<Probe>());
  EXPECT_NE(a.getComponent<Probe>(), nullptr);
  frames(1);
  EXPECT_EQ(a.getComponent<Probe>(), nullptr);
}

// Notes in the probes' journal when its object goes, whether the object's other component is
// still there to see it, and takes the object named in `alsoGoes` with it.
class Farewell : public Component {
 public:
  static constexpr std::string_view typeName = "Farewell";
  void visit(FieldVisitor& v) override {
    v("label", label);
    v("alsoGoes", alsoGoes);
  }
  void onDestroy() override {
    const Plain* other = gameObject().getComponent<Plain>();
    // The suffix is added only if a Plain exists and has not been removed, which tells whether
    // components of one object can still see each other as it goes.
    Probe::journal().push_back(label + ":destroy" + (other && !other->removed() ? "+plain" : ""));
    // This destroys another object while the scene is already clearing out destroyed ones, so the
    // clearing must also take in what is added during it.
    if (alsoGoes) scene().destroy(*alsoGoes);
  }
  std::string label;
  ObjectRef alsoGoes;
};

// B goes before its child C, and D follows because B named it. E's component was removed before
// its object was destroyed, so it writes nothing. F is left to show that dropping the whole scene
// calls no onDestroy.
TEST_F(SceneTest, ComponentsHearTheirObjectGoButNotTheirOwnRemovalOrTheScenesEnd) {
  TypeRegistry::global().addComponent<Farewell>();
  Scene& scene = load(R"({"objects": [
    {"name": "B", "components": {"Farewell": {"label": "b", "alsoGoes": "D"}, "Plain": {}},
     "children": [{"name": "C", "components": {"Farewell": {"label": "c"}}}]},
    {"name": "D", "components": {"Farewell": {"label": "d"}}},
    {"name": "E", "components": {"Farewell": {"label": "e"}}},
    {"name": "F", "components": {"Farewell": {"label": "f"}}}]})");
  frames(1);
  journal().clear();
  scene.removeComponent(*scene.findPath("E")->getComponent<Farewell>());
  scene.destroy(*scene.findPath("E"));
  scene.destroy(*scene.findPath("B"));
  frames(1);
  EXPECT_THAT(journal(), ElementsAre("b:destroy+plain", "c:destroy", "d:destroy"));
  EXPECT_EQ(scene.findPath("D"), nullptr);  // gone in the same frame
  journal().clear();
  engine.setScene(nullptr);
  EXPECT_TRUE(journal().empty());
}

}  // namespace
}  // namespace farm::testing
