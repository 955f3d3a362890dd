// The scene diff snapshot: what was added after the tool was made is recorded under
// "last_scene_diff", recreated as dark red boxes that rays pass through, and forgotten.
#include "snapshots/scene_diff_serializer.h"

#include <algorithm>

#include "platform/physics/collider.h"
#include "platform/render/renderer.h"
#include "snapshots/extensions.h"
#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// Drives the snapshot tool over a small farm loaded into a running test engine. Save writes the
// text to the engine's prefs, Recreate turns whatever text lies there into boxes, and Flush
// removes it, so several tests write the text by hand and call Recreate alone. Objects to be
// recorded must be added after the tool is obtained and before it saves. The farm supplies corner
// cases: an inactive child with a child of its own, an object without a name, and a wide, flat
// collider at the origin.
constexpr const char* kFarm = R"({"objects": [
  {"name": "Barn", "position": [10, 0, 0], "scale": [2, 2, 2], "children": [
    {"name": "Loft", "active": false, "children": [{"name": "Hay"}]}]},
  {"name": ""},
  {"name": "Ground", "scale": [20, 1, 20], "components": {"Collider": {"size": [1, 0.1, 1]}}},
  {"name": "Keys", "components": {"SDSTest": {}}}
]})";

class SceneDiff : public SaveFolderTest {
 protected:
  // The farm is loaded and started before a test body runs, so its own objects exist by the time
  // tool() is called and are not recorded as additions.
  SceneDiff() : SaveFolderTest("scene-diff") { loadAndStart(kFarm); }

  SceneDiffSerializer tool() { return SceneDiffSerializer::GetSerializer(engine); }
  std::string stored() const { return engine.prefs.getString("last_scene_diff"); }
  // Needed beside stored() because an empty text under the key and no key at all are different
  // cases: Recreate warns about the first and is silent about the second.
  bool storedAtAll() const { return engine.prefs.hasKey("last_scene_diff"); }
  GameObject& add(const std::string& name, GameObject* parent = nullptr) {
    return engine.scene()->createObject(name, parent);
  }
  GameObject& barn() { return *engine.scene()->findPath("Barn"); }
  // Filters the whole scene instead of looking up one object, since the tests must count objects
  // that share a name.
  std::vector<GameObject*> named(const std::string& name) {
    std::vector<GameObject*> found = engine.scene()->allObjects();
    std::erase_if(found, [&](GameObject* o) { return o->name() != name; });
    return found;
  }
  // The press takes effect in the frame that follows, so two calls with the same name act as two
  // separate presses.
  void key(const char* name) {
    engine.input.pressKey(name);
    frames(1);
  }
  int warnings() const {
    return int(std::ranges::count_if(
        log->lines, [](const std::string& l) { return l.starts_with("warning: "); }));
  }
};

TEST_F(SceneDiff, TheSceneIsWalkedRootByRootParentsFirstInactiveIncluded) {
  const auto trees = Extensions::GetAllSceneObjects(*engine.scene());
  std::vector<std::vector<std::string>> names;
  for (const auto& tree : trees) {
    names.emplace_back();
    for (const GameObject* o : tree) names.back().push_back(o->name());
  }
  // Hay is listed although only its parent Loft is marked inactive, and the nameless root keeps
  // its own list.
  EXPECT_EQ(names, (std::vector<std::vector<std::string>>{
                       {"Barn", "Loft", "Hay"}, {""}, {"Ground"}, {"Keys"}}));
  // Flattening must keep the order of the trees: the comparison is pointer by pointer against the
  // scene's own list.
  const std::vector<GameObject*> flat = Extensions::GetJaggedArrayItems(trees);
  EXPECT_EQ(flat, engine.scene()->allObjects());
  const std::vector<ObjectId> ids = SceneDiffSerializer::Dump(flat);
  // Stops the test on a length mismatch, because the loop below indexes both lists with one
  // counter.
  ASSERT_EQ(ids.size(), flat.size());
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], flat[i]->id());
}

TEST_F(SceneDiff, ASaveRightAfterTheToolIsMadeStoresNoObjects) {
  tool().Save();
  EXPECT_EQ(stored(), "{\"Objects\":[]}");
}

TEST_F(SceneDiff, AnObjectUnderAParentIsRecordedWithItsNameAndRecreatedUnderIt) {
  // Obtained before the cart exists; with the two lines swapped, the cart would belong to the
  // starting state and not be stored.
  const SceneDiffSerializer snapshot = tool();
  GameObject& cart = add("Телега", &barn());
  cart.transform().setPosition({11, 1, -2});
  // A turn of 90 degrees about y is stored as a quaternion: y is sin 45° and w is cos 45°, both
  // 0.70710677.
  cart.transform().setEulerAngles({0, 90, 0});
  snapshot.Save();
  EXPECT_EQ(stored(),
            "{\"Objects\":[{\"Name\":\"Телега\",\"Parent\":\"Barn\",\"Position\":{\"x\":11.0,"
            "\"y\":1.0,\"z\":-2.0},\"Rotation\":{\"x\":0.0,\"y\":0.70710677,\"z\":0.0,\"w\":"
            "0.70710677}}]}");
  EXPECT_TRUE(log->contains("Телега"));
  // The original goes first, so the single match found after Recreate can only be the box. The
  // cart reference must not be used from here on.
  engine.scene()->destroyNow(cart);

  snapshot.Recreate();
  ASSERT_EQ(named("Телега").size(), 1u);
  const GameObject& box = *named("Телега")[0];
  EXPECT_EQ(box.transform().parent(), &barn());
  EXPECT_LT(glm::distance(box.transform().position(), Vector3(11, 1, -2)), 1e-4f);
  EXPECT_NEAR(box.transform().eulerAngles().y, 90, 1e-3);
  // The Barn is scaled by 2, which must not reach the box: its local scale has to make up for the
  // parent's.
  EXPECT_LT(glm::distance(box.transform().lossyScale(), Vector3(1.0f)), 1e-5f);  // a unit box
  EXPECT_EQ(box.getComponent<Renderer>()->color, SceneDiffSerializer::kBoxColor);
  EXPECT_EQ(box.getComponent<Renderer>()->shape, Renderer::Shape::Box);
  ASSERT_NE(box.getComponent<Collider>(), nullptr);
  EXPECT_EQ(box.getComponent<Collider>()->size(), Vector3(1.0f));
}

TEST_F(SceneDiff, KeysSaveRecreateAndFlushAndOnlyTheLastSnapshotIsKept) {
  add("Ящик").transform().setPosition({1, 0, 0});
  add("Ящик").transform().setPosition({2, 0, 0});
  key("s");
  EXPECT_NE(stored().find("\"x\":2.0"), std::string::npos);
  add("Бочка");
  key("s");  // replaces the first snapshot, merges nothing
  // The snapshot now holds two "Ящик" and one "Бочка", and a press adds exactly those: 2 + 2 = 4
  // and 1 + 1 = 2, then 6 and 3. A merged snapshot would hold four "Ящик" and reach 6 at the first
  // press.
  key("l");
  EXPECT_EQ(named("Ящик").size(), 4u);
  EXPECT_EQ(named("Бочка").size(), 2u);
  key("l");
  EXPECT_EQ(named("Ящик").size(), 6u);
  EXPECT_EQ(named("Бочка").size(), 3u);
  key("f");
  EXPECT_FALSE(storedAtAll());
  // With the key gone this press adds nothing, while the boxes made earlier stay in the scene.
  key("l");
  EXPECT_EQ(named("Ящик").size(), 6u);
  EXPECT_EQ(named("Бочка").size(), 3u);
}

TEST_F(SceneDiff, ABoxLandsUnderTheFirstActiveObjectOfItsParentsNameOrAtTheRoot) {
  const struct {
    std::string name;
    const char* parentMember;
    const char* parent;  // null for the root
  } cases[] = {
      {"Кот", R"("Parent": "Barn")", "Barn"},
      {"Кот", R"("Parent": "")", nullptr},  // not the object without a name
      {"Кот", "", nullptr},
      {"Кот", R"("Parent": "Loft")", nullptr},  // inactive
      {"Кот", R"("Parent": "Nowhere")", nullptr},
      {"Cube", R"("Parent": "Cube")", nullptr},  // never its own parent
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parentMember);
    // The comma is added only when a parent member follows; otherwise the text would end in a
    // stray comma and be refused as invalid JSON.
    const std::string separator = *c.parentMember ? ", " : "";
    engine.prefs.setString("last_scene_diff", "{\"Objects\":[{\"Name\": \"" + c.name + "\"" +
                                                  separator + c.parentMember + "}]}");
    tool().Recreate();
    const auto boxes = named(c.name);
    ASSERT_EQ(boxes.size(), 1u);
    const GameObject* parent = boxes[0]->transform().parent();
    EXPECT_EQ(parent, c.parent ? engine.scene()->find(c.parent) : nullptr);
    // Most cases reuse one name, so the box must be gone before the next case counts its matches.
    engine.scene()->destroyNow(*boxes[0]);
  }
}

TEST_F(SceneDiff, RaysPassThroughBoxesNamedLikeTheObjectsTheyStandFor) {
  engine.prefs.setString("last_scene_diff", R"({"Objects":[{"Name":"Колодец@exp1;money2;@",
    "Position":{"x":0,"y":0.5,"z":0}}]})");
  tool().Recreate();
  ASSERT_EQ(named("Колодец@exp1;money2;@").size(), 1u);
  EXPECT_EQ(named("Колодец@exp1;money2;@")[0]->layer(), kIgnoreRaycastLayer);
  // The unit box centred at y 0.5 spans 0 to 1, so a ray falling from y 5 would meet it before the
  // thin Ground collider if its layer were not ignored.
  const auto hit = engine.physics.raycast({{0, 5, 0}, {0, -1, 0}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object()->name(), "Ground");
}

TEST_F(SceneDiff, StoredTextThatCannotBeReadMakesNothingAndIsLogged) {
  const std::size_t before = engine.scene()->allObjects().size();
  // In the text with two records the first is well formed and only the second has a wrong name.
  // Still no object appears, so the whole text must be read before any box is made.
  for (const char* text : {"", "{\"Objects\":[", "not json", "{\"Objects\": 5}",
                           "{\"Objects\": [{\"Name\": \"A\"}, {\"Name\": 3}]}",
                           "{\"Objects\": [{\"Position\": {\"x\": \"far\"}}]}"}) {
    SCOPED_TRACE(text);
    engine.prefs.setString("last_scene_diff", text);
    // Cleared for each text, so the count of one below belongs to this attempt alone.
    log->lines.clear();
    tool().Recreate();
    EXPECT_EQ(engine.scene()->allObjects().size(), before);
    EXPECT_EQ(warnings(), 1);
  }
  engine.prefs.setInt("last_scene_diff", 3);  // another kind of value under the key
  log->lines.clear();
  tool().Recreate();
  EXPECT_EQ(engine.scene()->allObjects().size(), before);
  EXPECT_EQ(warnings(), 1);
}

TEST_F(SceneDiff, NothingStoredMakesNothingAndSaysNothing) {
  const std::size_t before = engine.scene()->allObjects().size();
  log->lines.clear();
  // Obtaining the tool comes after the log is cleared, so that step has to be silent too, as does
  // flushing a key that was never set.
  tool().Recreate();
  tool().Flush();
  EXPECT_EQ(engine.scene()->allObjects().size(), before);
  EXPECT_TRUE(log->lines.empty());
}

}  // namespace
}  // namespace farm::testing
