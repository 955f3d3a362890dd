// Physics volumes: ray casts and their cache, world bounds, overlaps and contacts.
#include <functional>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// A row of volumes ahead of the origin along +z, and some off to the side.
const char* kRange = R"({"objects": [
  {"name": "Near", "position": [0, 0, 5], "components": {"Collider": {}}},
  {"name": "Far", "layer": 8, "position": [0, 0, 10], "components": {"Collider": {"size": [2, 2, 2]}}},
  {"name": "Ball", "position": [5, 0, 5], "components": {"Collider": {"shape": "sphere", "radius": 1}}},
  {"name": "Cart", "position": [-5, 0, 0], "components": {"Body": {}}, "children": [
    {"name": "Wheel", "position": [0, 0, 5], "components": {"Collider": {}}}]},
  {"name": "Hidden", "layer": 2, "position": [0, 5, 5], "components": {"Collider": {}}},
  {"name": "Post", "position": [10, 0, 5], "rotation": [90, 0, 0], "scale": [1, 0.5, 1],
   "components": {"Collider": {"size": [1, 4, 1]}}}
]})";

// One row of the ray table: the question in the first fields and the expected answer in the last
// three. A row with a null hit leaves distance and normal at zero, and they are not compared.
struct Cast {
  const char* what;
  Ray ray;
  float maxDistance;
  LayerMask layers;
  const char* hit;  // the volume's object; null for no hit
  float distance;
  Vector3 normal;
};

// Gives each test the row of volumes from kRange, loaded afresh. Tests ask through cast() and
// compare names through nameOf(), so a miss reads as a plain string mismatch.
class RaycastTest : public SceneTest {
 protected:
  // One frame runs after the load, so the casts meet a scene that has already been stepped.
  // WhatCodeChangesIsSeenByTheNextCast also calls this by hand to rebuild the row between its
  // cases.
  void SetUp() override {
    load(kRange);
    frames(1);
  }
  // The default mask leaves out layer 2, which Hidden is on, so a test that wants Hidden has to
  // pass kAllLayers.
  std::optional<RaycastHit> cast(const Ray& ray, float max = kUnbounded,
                                 LayerMask layers = kDefaultRaycastLayers) {
    return engine.physics.raycast(ray, max, layers);
  }
  // Names the object that holds the volume, not the one that holds the body: a hit on Cart's child
  // reads "Wheel".
  std::string nameOf(const std::optional<RaycastHit>& hit) {
    return hit ? hit->colliderObject->name() : "nothing";
  }
};

// Meets Near first, whose front face is at 5 - 0.5 = 4.5, and Far behind it at 10 - 1 = 9. Most
// expected distances below come from these two numbers.
const Ray kAhead{{0, 0, 0}, {0, 0, 1}};
constexpr LayerMask kLayer8 = layerBit(8);

TEST_F(RaycastTest, FindsTheNearestVolumeWithItsPointNormalAndDistance) {
  // Distances run from the ray's origin to the face it enters. A ray starting at Near's centre
  // ignores Near and meets Far at 9 - 5 = 4. From z = 20 backwards, Far's rear face at 11 gives 9.
  // Ball spans z 4 to 6 and x 4 to 6, so it is 4 away from the front and 8 - 6 = 2 from the side.
  // Post is 4 * 0.5 = 2 long, and its quarter turn about x lays that length along z, from 4 to 6.
  const Cast cases[] = {
      {"nearest", kAhead, kUnbounded, kDefaultRaycastLayers, "Near", 4.5f, {0, 0, -1}},
      {"short of it", kAhead, 4.4f, kDefaultRaycastLayers, nullptr, 0, {}},
      {"just reaching", kAhead, 4.5f, kDefaultRaycastLayers, "Near", 4.5f, {0, 0, -1}},
      {"masked to layer 8", kAhead, kUnbounded, kLayer8, "Far", 9, {0, 0, -1}},
      {"masked to nothing there", kAhead, kUnbounded, layerBit(3), nullptr, 0, {}},
      {"starting inside", {{0, 0, 5}, {0, 0, 1}}, kUnbounded, kAllLayers, "Far", 4, {0, 0, -1}},
      {"from behind", {{0, 0, 20}, {0, 0, -1}}, kUnbounded, kAllLayers, "Far", 9, {0, 0, 1}},
      {"a sphere, direction not unit",
       {{5, 0, 0}, {0, 0, 2}},
       kUnbounded,
       kAllLayers,
       "Ball",
       4,
       {0, 0, -1}},
      {"the side of a sphere",
       {{8, 0, 5}, {-1, 0, 0}},
       kUnbounded,
       kAllLayers,
       "Ball",
       2,
       {1, 0, 0}},
      {"ignore-raycast layer by default",
       {{0, 5, 0}, {0, 0, 1}},
       kUnbounded,
       kDefaultRaycastLayers,
       nullptr,
       0,
       {}},
      {"ignore-raycast layer asked for",
       {{0, 5, 0}, {0, 0, 1}},
       kUnbounded,
       kAllLayers,
       "Hidden",
       4.5f,
       {0, 0, -1}},
      {"scaled and turned", {{10, 0, 0}, {0, 0, 1}}, kUnbounded, kAllLayers, "Post", 4, {0, 0, -1}},
      {"past everything", {{0, -9, 0}, {0, 0, 1}}, kUnbounded, kAllLayers, nullptr, 0, {}},
  };
  for (const Cast& c : cases) {
    SCOPED_TRACE(c.what);
    const auto hit = cast(c.ray, c.maxDistance, c.layers);
    // An assertion that stops the test, because the checks below read the hit and need it to be
    // the expected volume.
    ASSERT_EQ(nameOf(hit), c.hit ? c.hit : "nothing");
    // Rows that expect no hit end here; the optional is empty and must not be dereferenced.
    if (!hit) continue;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4);
    // The hit's distance is in world units, not in multiples of the ray's vector. For Ball the
    // direction is (0, 0, 2): normalized, 4 units lead to z = 4, while the raw vector would lead
    // to z = 8.
    const Vector3 direction = glm::normalize(c.ray.direction);
    EXPECT_LT(glm::length(hit->point - (c.ray.origin + direction * c.distance)), 1e-4);
    EXPECT_LT(glm::length(hit->normal - c.normal), 1e-4);
    EXPECT_EQ(hit->collider, hit->colliderObject->getComponent<Collider>());
  }
}

// Wheel lies 5 ahead of its parent Cart, so the ray from Cart's position meets it. The volume's
// object and the body's object differ here, and object() picks the body's. Near has no body above
// it, so its bodyObject is null.
TEST_F(RaycastTest, AVolumeOfABodyReportsTheBodysObject) {
  const auto hit = cast({{-5, 0, 0}, {0, 0, 1}});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->colliderObject->name(), "Wheel");
  EXPECT_EQ(hit->bodyObject->name(), "Cart");
  EXPECT_EQ(hit->object()->name(), "Cart");
  EXPECT_EQ(cast(kAhead)->bodyObject, nullptr);
}

// castsComputed() counts the casts really worked out, so its growth tells a cached answer from a
// fresh one while the answers themselves must stay equal. The last ray hits nothing, which shows
// that a miss is remembered too.
TEST_F(RaycastTest, TheSameRayIsAnsweredFromTheCacheExactlyAsAfresh) {
  const Ray rays[] = {kAhead, {{5, 0, 0}, {0, 0, 1}}, {{0, -9, 0}, {0, 0, 1}}};
  for (const Ray& ray : rays) {
    const auto first = cast(ray);
    const std::uint64_t computed = engine.physics.castsComputed();
    EXPECT_EQ(cast(ray), first);
    EXPECT_EQ(engine.physics.castsComputed(), computed) << "answered from the cache";
    // A reach of 100 still covers the whole row, so the answer is the same, but the distance is
    // part of what the cache matches on and the cast is computed again.
    EXPECT_EQ(cast(ray, 100), first) << "another distance is another question";
    EXPECT_EQ(engine.physics.castsComputed(), computed + 1);
    // Nothing in the scene really moves, so the same answer is expected; only the count shows that
    // the remembered casts were dropped.
    engine.scene()->markChanged();
    EXPECT_EQ(cast(ray), first);
    EXPECT_EQ(engine.physics.castsComputed(), computed + 2) << "a change empties the cache";
    // The line above has just asked for this very ray, so with the cache on the count would not
    // rise.
    engine.physics.cacheCasts = false;
    EXPECT_EQ(cast(ray), first);
    EXPECT_EQ(engine.physics.castsComputed(), computed + 3) << "the cache off";
    // Turned on again for the next ray, whose second cast has to come from the cache.
    engine.physics.cacheCasts = true;
  }
}

// No frame runs between the change and the second cast, so each change has to reach the physics at
// once. An answer kept from the first cast, or an old place of the volume, would show as the wrong
// name or distance.
TEST_F(RaycastTest, WhatCodeChangesIsSeenByTheNextCast) {
  const struct {
    const char* what;
    std::function<void(Scene&, GameObject& near)> change;
    const char* hit;
    float distance;
  } cases[] = {
      {"moved away",
       [](Scene&, GameObject& o) {
         o.transform().setPosition({0, 9, 5});
       },
       "Far", 9},
      {"moved nearer",
       [](Scene&, GameObject& o) {
         o.transform().setLocalPosition({0, 0, 2});
       },
       "Near", 1.5f},
      {"stretched",
       [](Scene&, GameObject& o) {
         // Five units long around z = 5, so the front face comes forward to 5 - 2.5 = 2.5.
         o.transform().setLocalScale({1, 1, 5});
       },
       "Near", 2.5f},
      {"deactivated", [](Scene&, GameObject& o) { o.setActive(false); }, "Far", 9},
      {"volume disabled",
       [](Scene&, GameObject& o) { o.getComponent<Collider>()->setEnabled(false); }, "Far", 9},
      {"volume removed",
       [](Scene& s, GameObject& o) { s.removeComponent(*o.getComponent<Collider>()); }, "Far", 9},
      {"destroyed now", [](Scene& s, GameObject& o) { s.destroyNow(o); }, "Far", 9},
      {"on the ignore-raycast layer", [](Scene&, GameObject& o) { o.setLayer(2); }, "Far", 9},
      {"a trigger now (triggers are hit too)",
       [](Scene&, GameObject& o) { o.getComponent<Collider>()->setTrigger(true); }, "Near", 4.5f},
      {"a new volume in front",
       [](Scene& s, GameObject&) {
         GameObject& o = s.createObject("New");
         o.transform().setPosition({0, 0, 2});
         o.addComponent<Collider>();
       },
       "New", 1.5f},
      {"an object activated in front",
       [](Scene& s, GameObject&) {
         GameObject& o = s.createObject("Sleeper");
         // The volume is added and placed while its object is inactive, so it is the activation at
         // the end that has to bring it into the casts. Its front face is then at 1 - 0.5 = 0.5.
         o.setActive(false);
         o.addComponent<Collider>();
         o.transform().setPosition({0, 0, 1});
         o.setActive(true);
       },
       "Sleeper", 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have moved, disabled or destroyed Near, so the scene is built again.
    SetUp();
    // Also puts the answer for this ray into the cache, which the change must then make void.
    ASSERT_EQ(nameOf(cast(kAhead)), "Near");
    c.change(*engine.scene(), *engine.scene()->find("Near"));
    const auto hit = cast(kAhead);
    ASSERT_EQ(nameOf(hit), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4);
  }
}

// Crate's centre (0, 1, 0) doubles to (0, 2, 0) and moves by 1 in x; its half sizes (1, 2, 3)
// become (3, 2, 1) as the quarter turn about y swaps x and z. Jar takes its parent's scale in both
// place and size: z 2 becomes 1, and half depth 1 becomes 0.5. Egg stays round, its radius scaled
// by the largest axis: 0.5 * 3 = 1.5, while its centre follows z alone, 1 * 2 = 2.
TEST_F(SceneTest, WorldBoundsFollowPositionScaleAndRotation) {
  Scene& scene = load(R"({"objects": [
    {"name": "Crate", "position": [1, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": {"Collider": {"center": [0, 1, 0], "size": [1, 2, 3]}}},
    {"name": "Shelf", "position": [0, 3, 0], "scale": [1, 1, 0.5], "children": [
      {"name": "Jar", "position": [2, 0, 2], "components": {"Collider": {"size": [2, 2, 2]}}}]},
    {"name": "Egg", "scale": [1, 3, 2],
     "components": {"Collider": {"shape": "sphere", "center": [0, 0, 1], "radius": 0.5}}}
  ]})");
  const struct {
    const char* path;
    Vector3 center, extents;
  } cases[] = {
      {"Crate", {1, 2, 0}, {3, 2, 1}},
      {"Shelf/Jar", {2, 3, 1}, {1, 1, 0.5f}},
      {"Egg", {0, 0, 2}, {1.5f, 1.5f, 1.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const Bounds b = scene.findPath(c.path)->getComponent<Collider>()->bounds();
    EXPECT_LT(glm::length(b.center - c.center), 1e-5);
    EXPECT_LT(glm::length(b.extents - c.extents), 1e-5);
    EXPECT_LT(glm::length(b.min() - (c.center - c.extents)), 1e-5);
  }
}

// Overlaps and contacts

std::string volume(const char* name, float x, const char* collider, bool body) {
  // The name serves as both object name and Toucher label, so journal lines can be matched to
  // objects. The collider argument is pasted in as JSON and must be a complete object; the closing
  // braces end the components and then the object.
  return std::string(R"({"name": ")") + name + R"(", "position": [)" + std::to_string(x) +
         R"(, 0, 0], "components": {"Toucher": {"label": ")" + name + R"("}, "Collider": )" +
         collider + (body ? R"(, "Body": {"kinematic": true})" : "") + "}}";
}

// A sits at the origin and B at bx. With two unit boxes the default 0.5 makes them overlap by
// half, and 1 makes their faces just meet.
std::string pair(const char* a, bool aBody, const char* b, bool bBody, float bx = 0.5f) {
  return "{\"objects\": [" + volume("A", 0, a, aBody) + ", " + volume("B", bx, b, bBody) + "]}";
}

constexpr const char* kSolid = "{}";
constexpr const char* kTrigger = R"({"isTrigger": true})";

class OverlapTest : public SceneTest {
 protected:
  // Empties the journal before the frame, so the result holds what this one frame reported and
  // nothing from loading or earlier steps.
  std::vector<std::string> step() {
    journal().clear();
    frames(1);
    return journal();
  }
};

// A pair with at least one trigger reports an overlap, body or not. Without a trigger, it reports
// a contact if either side has a body, and nothing otherwise. Both sides hear it, A first. The
// small sphere spans 0.3 to 0.7, so it crosses A's face at 0.5.
TEST_F(OverlapTest, WhichPairsReport) {
  const struct {
    const char* what;
    std::string scene;
    std::vector<std::string> heard;
  } cases[] = {
      {"a trigger and a plain volume",
       pair(kTrigger, false, kSolid, false),
       {"A:overlapBegin:B", "B:overlapBegin:A"}},
      {"two triggers",
       pair(kTrigger, false, kTrigger, false),
       {"A:overlapBegin:B", "B:overlapBegin:A"}},
      {"a trigger and a body",
       pair(kSolid, true, kTrigger, false),
       {"A:overlapBegin:B", "B:overlapBegin:A"}},
      {"two plain volumes", pair(kSolid, false, kSolid, false), {}},
      {"a body and a plain volume",
       pair(kSolid, true, kSolid, false),
       {"A:contactBegin:B", "B:contactBegin:A"}},
      {"two bodies", pair(kSolid, true, kSolid, true), {"A:contactBegin:B", "B:contactBegin:A"}},
      {"touching is not overlapping", pair(kTrigger, false, kSolid, false, 1.0f), {}},
      {"a sphere in a box",
       pair(kTrigger, false, R"({"shape": "sphere", "radius": 0.2})", false),
       {"A:overlapBegin:B", "B:overlapBegin:A"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load(c.scene);
    EXPECT_EQ(step(), c.heard);
  }
}

// Follows one pair through its whole life: begin once, stay on each physics step, end once, then
// silence, and a new begin when B returns.
TEST_F(OverlapTest, BeginsStayEveryStepAndEndWhenOneMovesAway) {
  Scene& scene = load(pair(kTrigger, false, kSolid, false));
  EXPECT_EQ(step(), (std::vector<std::string>{"A:overlapBegin:B", "B:overlapBegin:A"}));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(step(), (std::vector<std::string>{"A:overlapStay:B", "B:overlapStay:A"}));
  // Emptied by hand, since step() would empty it between the two frames. Together they make up one
  // full step of 0.02, so exactly one pair of stays is expected.
  journal().clear();
  frames(2, 0.01);  // half steps: the first frame has no physics step
  EXPECT_EQ(journal(), (std::vector<std::string>{"A:overlapStay:B", "B:overlapStay:A"}));
  scene.find("B")->transform().setPosition({3, 0, 0});
  EXPECT_EQ(step(), (std::vector<std::string>{"A:overlapEnd:B", "B:overlapEnd:A"}));
  EXPECT_EQ(step(), std::vector<std::string>{});
  scene.find("B")->transform().setPosition({0, 0, 0});
  EXPECT_EQ(step(), (std::vector<std::string>{"A:overlapBegin:B", "B:overlapBegin:A"}));
}

// Who hears the end depends on what is gone. With only the volume disabled or removed, B still
// lives and hears it too; with B itself inactive or destroyed, A alone does. A deferred destroy
// leaves B in place for that frame's step, so a stay comes first and the end one step later.
TEST_F(OverlapTest, AVolumeGoneWhileOverlappingEndsItsPairs) {
  using Heard = std::vector<std::string>;
  const Heard both{"A:overlapEnd:B", "B:overlapEnd:A"};
  // An object that is gone hears nothing; the other side hears the end, with a volume named as
  // the gone one was.
  const Heard onlyA{"A:overlapEnd:B"};
  const Heard stay{"A:overlapStay:B", "B:overlapStay:A"};
  const struct {
    const char* what;
    std::function<void(Scene&, GameObject& b)> change;
    // What the journal holds after the first and the second step following the change; a third
    // step must be silent, so no end is reported twice.
    Heard first, second;
  } cases[] = {
      {"deactivated", [](Scene&, GameObject& b) { b.setActive(false); }, onlyA, {}},
      {"its parent deactivated",
       [](Scene& s, GameObject& b) {
         GameObject& parent = s.createObject("Parent");
         b.transform().setParent(&parent);
         parent.setActive(false);
       },
       onlyA,
       {}},
      {"destroyed now", [](Scene& s, GameObject& b) { s.destroyNow(b); }, onlyA, {}},
      {"destroyed when the frame ends", [](Scene& s, GameObject& b) { s.destroy(b); }, stay, onlyA},
      {"volume disabled",
       [](Scene&, GameObject& b) { b.getComponent<Collider>()->setEnabled(false); },
       both,
       {}},
      {"volume removed",
       [](Scene& s, GameObject& b) { s.removeComponent(*b.getComponent<Collider>()); },
       both,
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene& scene = load(pair(kTrigger, false, kSolid, false));
    // Begins the overlap; without this step there would be no pair to end.
    step();
    c.change(scene, *scene.find("B"));
    EXPECT_EQ(step(), c.first);
    EXPECT_EQ(step(), c.second);
    EXPECT_EQ(step(), Heard{});
  }
}

// Keeps the number of every volume that begins or ends an overlap with its object.
class Tally : public Component {
 public:
  static constexpr std::string_view typeName = "Tally";
  void onOverlapBegin(Collider& other) override { begun.push_back(other.serial()); }
  void onOverlapEnd(Collider& other) override { ended.push_back(other.serial()); }
  std::vector<std::uint64_t> begun, ended;
};

TEST_F(OverlapTest, AVolumeGoneWhileOverlappingEndsUnderItsOwnNumber) {
  // Registered before the load, because the scene text refers to the component by its type name.
  TypeRegistry::global().addComponent<Tally>();
  Scene& scene = load(R"({"objects": [
    {"name": "A", "components": {"Collider": {"isTrigger": true}, "Tally": {}}},
    {"name": "B", "position": [0.5, 0, 0], "components": {"Collider": {}}},
    {"name": "C", "position": [-0.5, 0, 0], "components": {"Collider": {}}}]})");
  step();
  const Tally& tally = *scene.find("A")->getComponent<Tally>();
  // Both numbers are read while the volumes still exist; after the destroy below there is no B to
  // ask.
  const std::uint64_t b = scene.find("B")->getComponent<Collider>()->serial();
  const std::uint64_t c = scene.find("C")->getComponent<Collider>()->serial();
  EXPECT_NE(b, 0u);
  EXPECT_NE(b, c);
  // A overlaps both neighbours, while B and C, a full unit apart, only touch.
  EXPECT_EQ(tally.begun, (std::vector<std::uint64_t>{b, c}));
  scene.destroyNow(*scene.find("B"));
  step();
  // The end must carry B's number although B's volume is gone by then. C still overlaps and must
  // not appear.
  EXPECT_EQ(tally.ended, std::vector<std::uint64_t>{b});
}

TEST_F(OverlapTest, AMovingBodyTouchesAnotherAndLeaves) {
  Scene& scene = load(R"({"objects": [
    {"name": "Cart", "position": [-3, 0, 0], "components": {"Toucher": {"label": "Cart"},
     "Collider": {}, "Body": {"velocity": [25, 0, 0]}}},
    {"name": "Wall", "components": {"Toucher": {"label": "Wall"},
     "Collider": {}, "Body": {"kinematic": true, "velocity": [9, 9, 9]}}}
  ]})");
  // Half a unit a step: apart, apart, apart, touching, then in at -0.5, 0 and 0.5, touching at 1.
  std::vector<std::string> heard;
  for (int i = 0; i < 9; ++i) {
    const auto now = step();
    // Both sides report each event, so the first line, Cart's, is enough; a dash keeps silent
    // steps in their place.
    heard.push_back(now.empty() ? "-" : now.front());
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"-", "-", "-", "-", "Cart:contactBegin:Wall",
                                             "Cart:contactStay:Wall", "Cart:contactStay:Wall",
                                             "Cart:contactEnd:Wall", "-"}));
  // Nine steps of 25 * 0.02 = 0.5 from -3 give 1.5: the contact is reported but neither stops nor
  // slows Cart.
  EXPECT_NEAR(scene.find("Cart")->transform().position().x, 1.5f, 1e-4);
  EXPECT_EQ(scene.find("Wall")->transform().position(), Vector3(0.0f)) << "kinematic: not moved";
}

// The rate is in degrees a second: 50 frames of 0.02 at 90 make a quarter turn.
TEST_F(SceneTest, AnAngularVelocityTurnsTheBody) {
  Scene& scene = load(R"({"objects": [
    {"name": "Mill", "components": {"Body": {"angularVelocity": [0, 90, 0]}}}]})");
  frames(50);  // one second
  EXPECT_NEAR(scene.find("Mill")->transform().eulerAngles().y, 90, 1e-2);
}

}  // namespace
}  // namespace farm::testing
