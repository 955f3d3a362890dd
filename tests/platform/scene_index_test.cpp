// Finding by name, tag and path stays in scene order while objects change parents, appear and
// go; steps follow the activity of objects and components through the same changes.
#include <gmock/gmock.h>

#include <functional>

#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

using ::testing::ElementsAre;

// Three beds sharing a name and a tag, in scene order A/Bed, B/Bed, C/Bed.
constexpr const char* kRows = R"({"objects": [
  {"name": "A", "children": [{"name": "Bed", "tag": "Грядка", "components": {"Probe": {"label": "a"}}}]},
  {"name": "B", "children": [{"name": "Bed", "tag": "Грядка", "components": {"Probe": {"label": "b"}}}]},
  {"name": "C", "children": [{"name": "Bed", "tag": "Грядка", "components": {"Probe": {"label": "c"}}}]}
]})";

// Names each bed by its parent, since the beds share one name and could not be told apart by their
// own. A bed without a parent gives "(root)", which also avoids asking a null parent for its name.
std::vector<std::string> owners(const std::vector<GameObject*>& beds) {
  std::vector<std::string> names;
  for (const GameObject* bed : beds)
    names.push_back(bed->transform().parent() ? bed->transform().parent()->name() : "(root)");
  return names;
}

TEST_F(SceneTest, FindingFollowsSceneOrderAsObjectsMoveAppearAndGo) {
  // Scene order is depth first: an object, then all below it, then its next sibling. When row C
  // goes under A it lands after A's own bed but before B, so the order is A, C, B. A bed moved
  // under C comes after the bed already there, which gives B, C, C.
  const struct {
    const char* what;
    std::function<void(Scene&)> change;
    std::vector<std::string> order;  // the parents of the active beds, in scene order
  } cases[] = {
      {"as loaded", [](Scene&) {}, {"A", "B", "C"}},
      {"the first moved under the last",
       [](Scene& s) { s.findPath("A/Bed")->transform().setParent(s.findPath("C")); },
       {"B", "C", "C"}},
      {"the last made a root, after every other root",
       [](Scene& s) { s.findPath("C/Bed")->transform().setParent(nullptr); },
       {"A", "B", "(root)"}},
      {"a whole row moved under the first",
       [](Scene& s) { s.findPath("C")->transform().setParent(s.findPath("A")); },
       {"A", "C", "B"}},
      {"a new bed in the first row",
       [](Scene& s) { s.createObject("Bed", s.findPath("A")).setTag("Грядка"); },
       {"A", "A", "B", "C"}},
      {"the first destroyed now", [](Scene& s) { s.destroyNow(*s.findPath("A/Bed")); }, {"B", "C"}},
      {"the first row put away", [](Scene& s) { s.findPath("A")->setActive(false); }, {"B", "C"}},
      {"the middle one renamed and retagged",
       [](Scene& s) {
         // The reference is taken once, before the renaming; after setName the path B/Bed would no
         // longer lead to it.
         GameObject& bed = *s.findPath("B/Bed");
         bed.setName("Old bed");
         bed.setTag("");
       },
       {"A", "C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads the rows afresh, so no change leaks into the next case.
    Scene& scene = load(kRows);
    c.change(scene);
    EXPECT_EQ(owners(scene.findAllWithTag("Грядка")), c.order);
    // The single finds must agree with the head of the full list, by tag and by name alike. In the
    // case where row A is inactive, that means passing over A's bed to B's.
    const GameObject* first = scene.findWithTag("Грядка");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(scene.find("Bed"), first);
  }
}

TEST_F(SceneTest, APathTakesTheFirstChildOfEachNameAndDoesNotLookFurther) {
  Scene& scene = load(R"({"objects": [
    {"name": "Barn", "children": [{"name": "Loft"}]},
    {"name": "Barn", "children": [{"name": "Loft", "children": [{"name": "Hay"}]}]},
    {"name": "Shed", "active": false, "children": [{"name": "Hoe"}]}
  ], "templates": [{"name": "Barn", "children": [{"name": "Door"}]}]})");
  // Kept as a pointer because both barns have the same name; the parent check below can then tell
  // which one the path went through.
  const GameObject* firstBarn = scene.roots()[0];
  EXPECT_EQ(scene.findPath("Barn/Loft")->transform().parent(), firstBarn);
  EXPECT_EQ(scene.findPath("Barn/Loft/Hay"), nullptr) << "the first loft has no hay";
  EXPECT_NE(scene.findPath("Shed/Hoe"), nullptr) << "inactive objects are found by path";
  EXPECT_EQ(scene.findPath("Barn/Door"), nullptr) << "templates are not in the scene";
  EXPECT_NE(scene.findTemplate("Barn/Door"), nullptr);
  // The renaming takes the first barn out of the running, so the same path that found nothing
  // above now goes through the second barn, whose loft has hay.
  scene.roots()[0]->setName("Old barn");
  EXPECT_NE(scene.findPath("Barn/Loft/Hay"), nullptr) << "now the second barn is the first";
}

// Some of these paths find an object before the change and nothing after it, others the reverse,
// so both a stale object and a stale "not found" would show.
TEST_F(SceneTest, APathAskedBeforeAChangeIsAnsweredAfterIt) {
  const struct {
    const char* path;
    std::function<GameObject*(Scene&)> change;  // what the path finds after it
  } cases[] = {
      {"A/Bed",
       [](Scene& s) {
         // Moving the bed away must empty its old path, though the bed itself lives on under C.
         s.findPath("A/Bed")->transform().setParent(s.findPath("C"));
         return nullptr;
       }},
      {"A/Hoe", [](Scene& s) { return &s.createObject("Hoe", s.findPath("A")); }},
      {"B/Bed",
       [](Scene& s) {
         s.findPath("B/Bed")->setName("Old bed");
         return nullptr;
       }},
      {"B/Old bed",
       [](Scene& s) {
         // Taken before the renaming, so the expected object does not depend on looking up the new
         // path, which is what is being tested.
         GameObject* bed = s.findPath("B/Bed");
         bed->setName("Old bed");
         return bed;
       }},
      {"C/Bed",
       [](Scene& s) {
         s.destroyNow(*s.findPath("C/Bed"));
         return nullptr;
       }},
      {"A/C/Bed",
       [](Scene& s) {
         s.findPath("C")->transform().setParent(s.findPath("A"));
         // Reaches the bed by walking the children: C was added after A's own bed, so it is the
         // last child, and its only child is the bed.
         return s.findPath("A")->transform().children().back()->transform().children().front();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Scene& scene = load(kRows);
    // The result is dropped on purpose. Asking first gives the scene a chance to remember an
    // answer that the change must then undo.
    scene.findPath(c.path);
    GameObject* expected = c.change(scene);
    EXPECT_EQ(scene.findPath(c.path), expected);
  }
}

// Each case pairs a way to stop the middle bed's steps with the way to start them again, and both
// halves run on the same scene.
TEST_F(SceneTest, StepsFollowWhatChangesTheActivityOfAComponent) {
  using Change = std::function<void(Scene&, GameObject & bed)>;
  const struct {
    const char* what;
    Change stop, resume;
  } cases[] = {
      {"its object deactivated", [](Scene&, GameObject& bed) { bed.setActive(false); },
       [](Scene&, GameObject& bed) { bed.setActive(true); }},
      {"its parent deactivated",
       [](Scene&, GameObject& bed) { bed.transform().parent()->setActive(false); },
       [](Scene&, GameObject& bed) { bed.transform().parent()->setActive(true); }},
      {"moved under an inactive parent",
       [](Scene& s, GameObject& bed) {
         // The bed's own active setting is never touched here; it stops only because its new
         // parent is inactive.
         GameObject& shed = s.createObject("Shed");
         shed.setActive(false);
         bed.transform().setParent(&shed);
       },
       [](Scene& s, GameObject& bed) { bed.transform().setParent(s.findPath("B")); }},
      {"disabled", [](Scene&, GameObject& bed) { bed.getComponent<Probe>()->setEnabled(false); },
       [](Scene&, GameObject& bed) { bed.getComponent<Probe>()->setEnabled(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(kRows);
    // Held by reference through the whole case, since one of the changes moves the bed and B/Bed
    // then leads nowhere.
    GameObject& bed = *scene.findPath("B/Bed");
    frames(1);
    c.stop(scene, bed);
    // Drops what the first frame and the change itself may have noted, so that only the next
    // frame's steps are compared.
    journal().clear();
    frames(1);
    // The whole list is compared: a and c keep their order, both physics steps come before both
    // frame steps, and b has neither.
    EXPECT_THAT(journal(), ElementsAre("a:physics", "c:physics", "a:frame", "c:frame"));
    c.resume(scene, bed);
    journal().clear();
    frames(1);
    // Exactly one, so a component that is not put back fails, and so does one put back twice. Only
    // b's frame step is counted, as resuming may note other things.
    EXPECT_EQ(std::ranges::count(journal(), "b:frame"), 1);
  }
}

}  // namespace
}  // namespace farm::testing
