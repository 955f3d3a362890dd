// What physics copies of the scene, and when: the volumes on and under a moved object, all of
// them after other changes, many at once in a balanced tree; and the camera ray through a screen
// point, answered again only while nothing it depends on changed.
#include <functional>

#include "platform/camera.h"
#include "platform/physics/collider.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// Watches how much work physics does and whether its answers stay right when the scene changes.
// Two running counters, volumesPlaced and castsComputed, are read before and after a change, and
// their difference is the cost of that change. Other tests let many volumes join at once, replace
// a scene whose pairs still overlap, and ask for the same ray repeatedly. A volume without a given
// size is a box one unit wide, and the distances and pair counts in the tests rest on that.
constexpr const char* kYard = R"({"objects": [
  {"name": "Cart", "position": [0, 0, 5], "children": [
    {"name": "Wheel", "position": [-1, 0, 0], "components": {"Collider": {}}},
    {"name": "Wheel", "position": [1, 0, 0], "components": {"Collider": {}}}]},
  {"name": "Post", "position": [0, 0, 9], "components": {"Collider": {}}},
  {"name": "Hint", "components": {"Plain": {}}}
]})";

TEST_F(SceneTest, OnlyTheVolumesOnAndUnderAMovedObjectArePlacedAgain) {
  const auto nudge = [](const char* path) {
    // Copies the path into the change it returns, since that runs long after nudge has ended.
    return [=](Scene& s) {
      Transform& t = s.findPath(path)->transform();
      t.setLocalPosition(t.localPosition() + Vector3(0, 0.5f, 0));
    };
  };
  const struct {
    const char* what;
    std::function<void(Scene&)> change;
    // How many volumes the change may place again: moving the Cart costs 2, one for each Wheel,
    // though the Cart has no volume itself.
    std::uint64_t placed;
  } cases[] = {
      {"nothing", [](Scene&) {}, 0},
      {"an object without volumes", nudge("Hint"), 0},
      {"a volume's object", nudge("Post"), 1},
      {"the parent of two", nudge("Cart"), 2},
      {"one of those two", nudge("Cart/Wheel"), 1},
      {"a volume resized",
       [](Scene& s) {
         s.findPath("Post")->getComponent<Collider>()->setSize({2, 2, 2});
       },
       1},
      {"a volume's layer", [](Scene& s) { s.findPath("Post")->setLayer(8); }, 1},
      {"a component removed that is no volume",
       [](Scene& s) { s.removeComponent(*s.findPath("Hint")->getComponent<Plain>()); }, 0},
  };
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(kYard);
    frames(1);
    // This first cast brings physics up to date and leaves an answer to reuse, so the counters
    // read next hold none of the cost of loading.
    engine.physics.raycast(ahead);
    const std::uint64_t placed = engine.physics.volumesPlaced();
    const std::uint64_t casts = engine.physics.castsComputed();
    c.change(scene);
    // Three frames and not one, so that a volume placed again on each frame would be counted three
    // times.
    frames(3);
    engine.physics.raycast(ahead);
    EXPECT_EQ(engine.physics.volumesPlaced() - placed, c.placed);
    EXPECT_EQ(engine.physics.castsComputed() - casts, c.placed ? 1u : 0u)
        << "the ray is cast again only when a volume moved";
  }
}

// Beds two units apart along +x, or on a square grid, and a trigger over one of them.
std::string field(int beds, bool row) {
  std::string objects;
  // The grid is ten beds wide, so 200 beds fill 20 rows. Bed 7 stands at x = 14 in both layouts,
  // under the Scarecrow.
  const int side = row ? beds : 10;
  for (int i = 0; i < beds; ++i)
    objects += R"({"name": "Bed )" + std::to_string(i) + R"(", "position": [)" +
               std::to_string(i % side * 2) + ", 0, " + std::to_string(i / side * 2) +
               R"(], "components": {"Collider": {}}}, )";
  return R"({"objects": [)" + objects + R"({"name": "Scarecrow", "position": [14, 0, 0],
    "components": {"Collider": {"isTrigger": true}, "Toucher": {"label": "Scarecrow"}}}]})";
}

TEST_F(SceneTest, ManyVolumesJoiningAtOnceAreEachHitAndPaired) {
  for (const bool row : {true, false}) {
    SCOPED_TRACE(row ? "in a row" : "on a grid");
    Scene& scene = load(field(200, row));
    // Cleared before the first frame, which is the one that reports the overlaps.
    journal().clear();
    frames(1);
    EXPECT_EQ(journal(), std::vector<std::string>{"Scarecrow:overlapBegin:Bed 7"});
    for (const GameObject* bed : scene.roots()) {
      // The Scarecrow is only a trigger. Over Bed 7, where the two boxes coincide, the ray must
      // still name the bed.
      if (bed->name() == "Scarecrow") continue;
      const Vector3 at = bed->transform().position();
      const auto hit = engine.physics.raycast({at + Vector3(0, 10, 0), {0, -1, 0}});
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->colliderObject, bed);
    }
  }
}

TEST_F(SceneTest, AReplacedSceneTellsNobodyAndTheNextStartsWithoutPairs) {
  std::string triggers;  // a row of triggers, each overlapping the next
  for (int i = 0; i < 100; ++i)
    triggers += std::string(i ? ", " : "") + R"({"name": "T", "position": [)" +
                std::to_string(i * 0.5) +
                R"(, 0, 0], "components": {"Collider": {"isTrigger": true}, "Toucher": {}}})";
  const std::string row = R"({"objects": [)" + triggers + "]}";
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start ? "the scene again" : "the first scene");
    // The second load replaces a scene whose triggers still overlap; ends told for them in the
    // next frame would make the journal longer than the begins.
    load(row);
    journal().clear();
    frames(1);
    // Boxes one unit wide stand 0.5 apart, so each overlaps the next and merely touches the one
    // after. That makes 99 pairs among 100, each told to both sides.
    EXPECT_EQ(std::ranges::count(journal(), ":overlapBegin:T"), 2 * 99);
    EXPECT_EQ(journal().size(), 2u * 99u) << "begins only: no end from the scene replaced";
  }
}

TEST_F(SceneTest, AVolumeIsHitAtJustReachingDistanceHoweverItJoined) {
  const auto bed = [](Scene& s) {
    GameObject& o = s.createObject("Bed");
    o.transform().setPosition({0, 0, 5});
    o.addComponent<Collider>();
  };
  const struct {
    const char* what;
    std::string scene;
    std::function<void(Scene&)> change;
  } cases[] = {
      {"alone at the first frame", R"({"objects": [{"name": "Bed", "position": [0, 0, 5],
         "components": {"Collider": {}}}]})",
       [](Scene&) {}},
      {"among many at the first frame", field(100, true), bed},
      {"during play", field(100, true),
       [&](Scene& s) {
         // Runs a frame first, so the field has already joined when the bed is added alone.
         s.engine().frame(0.02);
         bed(s);
       }},
      {"moved into place", field(100, true),
       [&](Scene& s) {
         bed(s);
         // The bed joins far off at 50 and is then brought to 5, so its old place must not be what
         // the ray is tested against.
         s.find("Bed")->transform().setPosition({0, 0, 50});
         s.engine().frame(0.02);
         s.find("Bed")->transform().setPosition({0, 0, 5});
       }},
  };
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(c.scene);
    // Started without running a frame, so each case decides whether one passes before its bed
    // joins.
    scene.start();
    c.change(scene);
    // Asked straight after the change and again a frame later, as the answer must hold both times.
    for (int step = 0; step < 2; ++step) {
      // The bed's near face is at 5 - 0.5 = 4.5, so this length just reaches it and 4.49 does not.
      // In the field the ray starts inside Bed 0, which must not be the answer.
      const auto hit = engine.physics.raycast(ahead, 4.5f);
      ASSERT_TRUE(hit);
      EXPECT_EQ(hit->colliderObject->name(), "Bed");
      EXPECT_EQ(engine.physics.raycast(ahead, 4.49f), std::nullopt);
      frames(1);
    }
  }
}

// Looking straight down on three boxes: the screen's half height is 5 units, its half width 8.9.
constexpr const char* kLookingDown = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Near", "components": {"Collider": {"size": [2, 2, 2]}}},
  {"name": "Side", "position": [4, 0, 0], "components": {"Collider": {"size": [2, 2, 2]}}},
  {"name": "Far", "position": [8, 0, 0], "components": {"Collider": {"size": [2, 2, 2]}}}
]})";

TEST_F(SceneTest, TheScreenRayIsCastAgainWhenAnythingItDependsOnChanged) {
  // 720 pixels show 10 units, 72 to the unit, and (928 - 640) / 72 = 4.
  const Vector2 overSide{928, 360};  // 4 units right of the middle
  const struct {
    const char* what;
    std::function<void(Scene&, Engine&)> change;
    Vector2 point;
  } cases[] = {
      {"the camera moved",
       [](Scene& s, Engine&) {
         // Four units right of the new middle is x = 8, so the ray now meets Far.
         s.find("Eye")->transform().setPosition({4, 10, 0});
       },
       overSide},
      {"the camera zoomed out",
       [](Scene& s, Engine&) { s.find("Eye")->getComponent<Camera>()->orthographicSize = 10; },
       overSide},
      {"the screen widened",
       [](Scene&, Engine& e) {
         // The middle moves to 1280, which puts the same point 352 pixels, or about 4.9 units, to
         // its left, where nothing stands.
         e.screenSize = {2560, 720};
       },
       overSide},
      {"the volume moved away",
       [](Scene& s, Engine&) {
         s.find("Side")->transform().setPosition({4, 0, 20});
       },
       overSide},
      {"a volume put on top",
       [](Scene& s, Engine&) {
         GameObject& cap = s.createObject("Cap");
         cap.transform().setPosition({4, 3, 0});
         cap.addComponent<Collider>();
       },
       overSide},
      {"another camera taken",
       [](Scene& s, Engine&) {
         // Seen from x = -4 the same point lies over x = 0, so the answer becomes Near.
         GameObject& other = s.createObject("Other eye");
         other.setTag("MainCamera");
         other.transform().setPosition({-4, 10, 0});
         other.transform().setEulerAngles({90, 0, 0});
         Camera& lens = other.addComponent<Camera>();
         lens.orthographic = true;
         // Both cameras carry the tag, so the first is switched off to leave the new one as the
         // main camera.
         s.find("Eye")->setActive(false);
       },
       overSide},
      {"the pointer moved", [](Scene&, Engine&) {}, {640, 360}},
  };
  const auto name = [](const std::optional<RaycastHit>& hit) {
    return hit ? hit->colliderObject->name() : "nothing";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The engine outlives the cases, and the one that widens the screen would otherwise spoil
    // those after it.
    engine.screenSize = {1280, 720};
    Scene& scene = load(kLookingDown);
    frames(1);
    // Asking before the change gives the engine an answer it could wrongly repeat afterwards.
    const std::string before = name(engine.screenRaycast(overSide));
    ASSERT_EQ(before, "Side");
    c.change(scene, engine);
    const auto hit = engine.screenRaycast(c.point);
    EXPECT_NE(name(hit), before);
    // Compared with a ray built from the camera as it is now, so the answer must be the right one
    // and not merely a different one.
    EXPECT_EQ(hit, engine.physics.raycast(engine.mainCamera()->screenPointToRay(c.point)));
    EXPECT_EQ(engine.screenRaycast(c.point), hit) << "asked again";
  }
}

}  // namespace
}  // namespace farm::testing
