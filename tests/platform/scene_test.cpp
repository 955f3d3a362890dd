// Templates, cloning and finding.
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Checks how a scene clones objects, finds them by name, tag or path, and moves them between
// parents, with a separate check of Euler angle conversion. Each scene test loads its own scene
// from JSON text; the one state they do not own is the static list in WakeNote, which its test
// clears before each case. The text below serves the first three tests: its template refers to its
// own child, to itself and to a scene object, so a clone has two references to redirect and one to
// keep.
constexpr const char* kFarm = R"({"objects": [
  {"name": "Field", "tag": "Plant"},
  {"name": "Outside"}
], "templates": [
  {"name": "Bed{Грядка}", "position": [1, 0, 2], "components": {"Probe": {
      "label": "bed", "target": "template:Bed{Грядка}/Sprout",
      "others": ["template:Bed{Грядка}", "Outside"]}},
   "children": [{"name": "Sprout", "components": {"Plain": {"value": 2.5}}}]}
]})";

TEST_F(SceneTest, CloneIsNamedWithTheSuffixAndKeepsItsLocalPlacementUnderTheParent) {
  Scene& scene = load(kFarm);
  GameObject& field = *scene.findPath("Field");
  field.transform().setPosition({10, 0, 0});
  GameObject& clone = scene.instantiate(*scene.findTemplate("Bed{Грядка}"), &field);
  EXPECT_EQ(clone.name(), "Bed{Грядка}(Clone)");
  EXPECT_EQ(clone.transform().parent(), &field);
  // The template's position (1, 0, 2) is taken as local to the field at (10, 0, 0), which gives
  // (11, 0, 2).
  EXPECT_EQ(clone.transform().position(), Vector3(11, 0, 2));
  EXPECT_EQ(scene.find("Bed{Грядка}(Clone)"), &clone);
  EXPECT_EQ(scene.find("Bed{Грядка}"), nullptr);  // templates are not in the scene
}

TEST_F(SceneTest, ReferencesIntoTheOriginalPointAtTheCopiesAndOthersAreKept) {
  Scene& scene = load(kFarm);
  GameObject& clone = scene.instantiate(*scene.findTemplate("Bed{Грядка}"));
  const Probe& probe = *clone.getComponent<Probe>();
  GameObject* sprout = clone.transform().findChild("Sprout");
  ASSERT_NE(sprout, nullptr);
  EXPECT_EQ(probe.label, "bed");
  EXPECT_EQ(probe.target.get(), sprout);
  ASSERT_EQ(probe.others.size(), 2u);
  // A reference to the template's root is redirected just like one to its child.
  EXPECT_EQ(probe.others[0].get(), &clone);
  EXPECT_EQ(probe.others[1].get(), scene.findPath("Outside"));
  EXPECT_EQ(sprout->getComponent<Plain>()->value, 2.5f);
}

TEST_F(SceneTest, CloningASceneObjectCopiesItsCurrentFields) {
  Scene& scene = load(kFarm);
  GameObject& first = scene.instantiate(*scene.findTemplate("Bed{Грядка}"));
  // The field is changed after loading, so the 7 can reach the second clone only from the live
  // object, not from the template.
  first.getComponent<Probe>()->count = 7;
  GameObject& second = scene.instantiate(first);
  EXPECT_EQ(second.name(), "Bed{Грядка}(Clone)(Clone)");
  EXPECT_EQ(second.getComponent<Probe>()->count, 7);
  // The target is redirected again on a clone of a clone: it must be the second clone's own
  // Sprout, not the first's.
  EXPECT_EQ(second.getComponent<Probe>()->target.get(), second.transform().findChild("Sprout"));
}

// Notes what its object looks like when it wakes: its name, world position and parent.
struct WakeNote : Component {
  static constexpr std::string_view typeName = "WakeNote";
  struct Seen {
    std::string name;
    Vector3 position;
    const GameObject* parent;
    bool operator==(const Seen&) const = default;
  };
  // One list for all instances, since the test cannot reach a clone before it wakes. It outlives a
  // test, so clear it before counting entries.
  static std::vector<Seen>& seen() {
    static std::vector<Seen> all;
    return all;
  }
  void earlyStart() override {
    seen().push_back({gameObject().name(), transform().position(), transform().parent()});
  }
};

TEST_F(SceneTest, AClonesNameParentAndPlaceAreItsOwnBeforeItWakes) {
  Scene& scene = load(R"({"objects": [{"name": "Field", "position": [10, 0, 0]}]})");
  frames(1);
  GameObject& bed = scene.createTemplate("Bed");
  bed.transform().setPosition({1, 0, 2});
  bed.addComponent<WakeNote>();
  GameObject& sprout = scene.createTemplate("Sprout", &bed);
  sprout.transform().setLocalPosition({0, 1, 0});
  sprout.addComponent<WakeNote>();
  GameObject* field = scene.findPath("Field");
  using Seen = WakeNote::Seen;
  // With an empty placement the clone gets the suffixed name, the template's position and no
  // parent. A parent alone shifts it by 10 in x, while an explicit position is a world one: (4, 0,
  // 4) stays so under the field at x = 10. The sprout is 1 above its bed in each case.
  const struct {
    const char* what;
    Scene::Placement placement;
    Seen bed;
    Vector3 sprout;
  } cases[] = {
      {"as the template", {}, {"Bed(Clone)", {1, 0, 2}, nullptr}, {1, 1, 2}},
      {"under a parent", {.parent = field}, {"Bed(Clone)", {11, 0, 2}, field}, {11, 1, 2}},
      {"named and placed",
       {.parent = field, .name = "Bed[7]", .position = Vector3(4, 0, 4)},
       {"Bed[7]", {4, 0, 4}, field},
       {4, 1, 4}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WakeNote::seen().clear();
    GameObject& clone = scene.instantiate(bed, c.placement);
    // No frame runs after instantiate, so both objects must have woken inside the call, the bed
    // before its child.
    ASSERT_EQ(WakeNote::seen().size(), 2u);
    EXPECT_EQ(WakeNote::seen()[0], c.bed);
    EXPECT_EQ(WakeNote::seen()[1].position, c.sprout);
    // Clones of earlier cases stay in the scene. The second case shares its name with the first,
    // yet is found because it sits under Field, which comes before the first clone in scene order.
    EXPECT_EQ(scene.find(c.bed.name), &clone);
  }
}

TEST_F(SceneTest, FindingSeesActiveObjectsFirstInSceneOrderAndFollowsRenames) {
  Scene& scene = load(R"({"objects": [
    {"name": "Hidden", "tag": "T", "active": false},
    {"name": "Parent", "children": [{"name": "Twin", "tag": "T"}]},
    {"name": "Twin", "tag": "T"}
  ]})");
  // The nested Twin comes first because its parent precedes the other Twin among the roots; Hidden
  // carries the tag too but is inactive.
  EXPECT_EQ(scene.findWithTag("T"), scene.findPath("Parent/Twin"));
  EXPECT_EQ(scene.find("Twin"), scene.findPath("Parent/Twin"));
  EXPECT_EQ(scene.find("Hidden"), nullptr);
  EXPECT_EQ(scene.findAllWithTag("T").size(), 2u);
  // Deactivating the parent hides its child from the search as well, so the root Twin is found
  // next.
  scene.findPath("Parent")->setActive(false);
  EXPECT_EQ(scene.find("Twin"), scene.findPath("Twin"));
  scene.findPath("Twin")->setName("Destroy");
  // The nested Twin still has this name, but its parent is inactive, so nothing is found.
  EXPECT_EQ(scene.find("Twin"), nullptr);
  EXPECT_EQ(scene.find("Destroy"), scene.findPath("Destroy"));
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
  Scene& scene = load(R"({"objects": [
    {"name": "Holder", "position": [5, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    {"name": "Box", "position": [1, 2, 3]}
  ]})");
  GameObject& holder = *scene.findPath("Holder");
  GameObject& box = *scene.findPath("Box");
  box.transform().setParent(&holder, true);
  const Vector3 p = box.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 2, 1e-5);
  EXPECT_NEAR(p.z, 3, 1e-5);
  // The holder's scale of 2 is made up for by a local scale of 0.5, so the world scale stays 1.
  EXPECT_NEAR(box.transform().lossyScale().x, 1, 1e-5);
  box.transform().setParent(nullptr, false);
  EXPECT_EQ(scene.roots().back(), &box);
  // For example, the local height under the holder was 2 / 2 = 1, and it now counts as the world
  // height.
  EXPECT_NE(box.transform().position(), Vector3(1, 2, 3));  // its local values under Holder
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
  // The 200 and 270 must come back as they are, not as the equal turns -160 and -90.
  for (const Vector3 angles : {Vector3(45, 0, 0), Vector3(10, 200, 30), Vector3(0, 0, 270)}) {
    const Vector3 back = toEulerDegrees(fromEulerDegrees(angles));
    EXPECT_NEAR(back.x, angles.x, 1e-3);
    EXPECT_NEAR(back.y, angles.y, 1e-3);
    EXPECT_NEAR(back.z, angles.z, 1e-3);
  }
  // 45 degrees about x tips the forward axis down towards -y.
  const Vector3 forward = fromEulerDegrees({45, 0, 0}) * Vector3(0, 0, 1);
  EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-6);
}

}  // namespace
}  // namespace farm::testing
