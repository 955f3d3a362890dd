// Placing a bought object: its new name and id, where it and the camera go, what the field
// controller is handed, the steps skipped for what is missing, and the guard of the confirm
// control.
#include "field/instantiate.h"

#include <gtest/gtest.h>

#include "field/garden.h"
#include "platform/camera.h"
#include "state/name_markers.h"
#include "tests/support/save_folder.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The templates are the cases of the naming test, with and without a key, a location part, an id
// or a clone suffix. The stone waits at x = 40, clear of the spot where new objects are placed,
// until a test moves it there.
constexpr const char* kShop = R"json({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 24, -26], "rotation": [45, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 11}}},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Field", "tag": "Plant", "components": {"Garden": {}}},
  {"name": "Placed", "position": [0, 0, 5]},
  {"name": "Shop", "components": {"Instantiate": {
    "PrefabsParent": "Placed", "fireworks": "template:Fireworks"}}},
  {"name": "YesPlant", "scale": [0, 1, 1]},
  {"name": "Stone", "tag": "Respawn", "position": [40, 0, 0], "components": {"Collider": {}}}
 ],
 "templates": [
  {"name": "=moving=Грядка{Грядка}", "components": {
    "Collider": {"isTrigger": true}, "Instantiate": {}, "WakeNote": {}}},
  {"name": "Fireworks", "position": [1, 2, 3]},
  {"name": "=moving={Fence}"}, {"name": "{Well}↑Well↑"}, {"name": "Shed"},
  {"name": "↑Лес↑{Хижина}"}, {"name": "{Дом}↑"}, {"name": "{Дом}(Clone)"},
  {"name": "=moving=Грядка{Грядка}[1000000]↑↑"}
 ]})json";

// Notes the name and place its object wakes with.
class WakeNote : public Component {
 public:
  // Has to match the component's key in the scene text, or the bed's template would not get its
  // note.
  static constexpr std::string_view typeName = "WakeNote";
  void earlyStart() override {
    name = gameObject().name();
    position = transform().position();
  }
  std::string name;
  Vector3 position{0.0f};
};

constexpr std::string_view kRule =
    "*********************************************************************";

class InstantiateTest : public SceneTest {
 protected:
  InstantiateTest() {
    // The type must be known before the scene is loaded, because a template there uses it.
    TypeRegistry::global().addComponent<WakeNote>();
    start();
  }
  // Separate from the constructor so that a test can begin again with a fresh scene. Objects taken
  // from the scene before must not be used afterwards.
  void start() {
    load(kShop);
    frames(1);
  }
  Scene& scene() { return *engine.scene(); }
  Instantiate& shop() { return *scene().findPath("Shop")->getComponent<Instantiate>(); }
  Garden& garden() { return *findGarden(scene()); }
  // Finds the new object by the name handed to the field controller, so it works only while that
  // controller is active. A missing template is reported with EXPECT because ASSERT can't be used
  // in a function that returns a value.
  GameObject& build(std::string_view templateName) {
    GameObject* original = scene().findTemplate(templateName);
    EXPECT_NE(original, nullptr) << templateName;
    shop().SetBuild(original);
    return *scene().find(garden().newBuildingName);
  }
  Vector3 confirmScale() { return scene().findPath("YesPlant")->transform().localScale(); }
  std::size_t logged(std::string_view line) { return std::ranges::count(log->lines, line); }
};

TEST_F(InstantiateTest, TheNewNameKeepsWhatStandsBeforeTheKeyEndAndTheLocationPart) {
  // The first part runs up to and including the "}", and what follows it is dropped, an old id
  // too. The last part is the text between two "↑", or nothing between them when the name has no
  // such pair.
  const struct {
    const char* original;
    const char* before;  // the new name is before + "[" + id + "]" + after
    const char* after;
  } cases[] = {
      {"=moving={Fence}", "=moving={Fence}", "↑↑"},
      {"{Well}↑Well↑", "{Well}", "↑Well↑"},
      {"Shed", "}", "↑↑"},                          // no "}": an empty key part
      {"{Дом}↑", "{Дом}", "↑↑"},                    // one "↑": an empty location part
      {"↑Лес↑{Хижина}", "↑Лес↑{Хижина}", "↑Лес↑"},  // the location part comes twice
      {"{Дом}(Clone)", "{Дом}", "↑↑"},              // no "(Clone)" survives
      {"=moving=Грядка{Грядка}[1000000]↑↑", "=moving=Грядка{Грядка}", "↑↑"},  // a fresh id
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.original);
    const std::string name = build(c.original).name();
    const std::string id = objectId(name);
    EXPECT_EQ(name, std::string(c.before) + "[" + id + "]" + c.after);
    // Seven digits, the first not zero: the id is at least 1000000.
    ASSERT_EQ(id.size(), 7u);
    EXPECT_GE(std::stoi(id), 1000000);
    // The clone's name, the new name and the rule, one after the other.
    ASSERT_GE(log->lines.size(), 3u);
    const auto last = log->lines.end();
    EXPECT_EQ(*(last - 3), std::string(c.original) + "(Clone)");
    EXPECT_EQ(*(last - 2), name);
    EXPECT_EQ(*(last - 1), kRule);
    EXPECT_EQ(kRule.size(), 69u);
  }
}

TEST_F(InstantiateTest, TheNewObjectStandsOnTheSpotInTheViewAndIsTheObjectBeingMoved) {
  GameObject& bed = build("=moving=Грядка{Грядка}");
  EXPECT_EQ(bed.transform().parent(), scene().findPath("Placed"));
  EXPECT_EQ(bed.transform().position(), Instantiate::kSpot);
  const Camera& camera = *engine.mainCamera();
  EXPECT_EQ(camera.transform().position(), Vector3(-32, 75, 0));
  const Vector3 forward = camera.transform().rotation() * Vector3(0, 0, 1);
  // Follows the view down to the ground. At 45 degrees the forward direction falls as fast as it
  // advances, so from a height of 75 it meets y = 0 at 75 further along z, which is the point
  // expected below.
  const Vector3 looked = Vector3(-32, 75, 0) + forward * (75 / -forward.y);
  EXPECT_NEAR(glm::distance(looked, Vector3(-32, 0, 75)), 0, 1e-3f);
  EXPECT_FLOAT_EQ(camera.orthographicSize, 20);
  EXPECT_EQ(garden().moveName, bed.name());
  EXPECT_EQ(garden().newBuildingName, bed.name());
  EXPECT_EQ(garden().movePosition, Instantiate::kSpot);
  // The note was taken while the object woke, so it shows that name and place were set before that
  // and not corrected afterwards.
  const WakeNote& woke = *bed.getComponent<WakeNote>();
  EXPECT_EQ(woke.name, bed.name()) << "named before it wakes";
  EXPECT_EQ(woke.position, Instantiate::kSpot);
}

TEST_F(InstantiateTest, TheFireworksShowWhereTheirTemplateStandsForThreeSeconds) {
  build("Shed");
  GameObject* fireworks = scene().find("Fireworks(Clone)");
  ASSERT_NE(fireworks, nullptr);
  EXPECT_EQ(fireworks->transform().parent(), nullptr);
  EXPECT_EQ(fireworks->transform().position(), Vector3(1, 2, 3));
  // The two checks enclose the end of the three seconds: still there after 145 frames, gone after
  // 155. The exact frame is left open.
  frames(145);
  EXPECT_NE(scene().find("Fireworks(Clone)"), nullptr);
  frames(10);
  EXPECT_EQ(scene().find("Fireworks(Clone)"), nullptr);
}

TEST_F(InstantiateTest, AnIdThatAnObjectOfTheSceneBearsIsDrawnAgain) {
  // A copy of the generator, so drawing from it does not advance the engine's own. It foretells
  // the next two ids as long as the build draws nothing else first and uses the same bounds.
  Random ahead = engine.random;
  const int taken = ahead.range(1000000, 10000000);
  const int next = ahead.range(1000000, 10000000);
  GameObject& rock = scene().createObject("Камень[" + std::to_string(taken) + "]");
  rock.setActive(false);  // inactive objects keep their ids too
  EXPECT_EQ(objectId(build("Shed").name()), std::to_string(next));
  // The id foretold as next is now borne by the object just placed, and the generator has moved
  // on.
  EXPECT_NE(objectId(build("Shed").name()), std::to_string(next)) << "two builds, two ids";
}

TEST_F(InstantiateTest, WhatIsMissingSkipsItsStepAndTheRestIsDone) {
  const struct {
    const char* missing;
    const char* warning;  // empty: nothing is missing
  } cases[] = {
      {"", ""},
      {"fireworks", "warning: SetBuild: no fireworks to show"},
      {"Main Camera", "warning: SetBuild: no main camera to frame the new object"},
      {"Field", "warning: SetBuild: no field controller takes the new object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    // Each case needs the scene whole again, since the one before removed or switched off a part
    // of it. The log is cleared only after the start, so it holds just the lines of this SetBuild.
    start();
    log->lines.clear();
    const std::string_view missing = c.missing;
    if (missing == "fireworks")
      shop().fireworks = {};
    else if (!missing.empty())
      scene().findPath(missing)->setActive(false);
    // Called directly and not through build(), which could not find the new object with the field
    // controller switched off. The object is taken from under its parent instead.
    shop().SetBuild(scene().findTemplate("Shed"));
    GameObject& placed = *scene().findPath("Placed")->transform().children().front();
    EXPECT_EQ(placed.transform().position(), Instantiate::kSpot);
    EXPECT_EQ(logged(placed.name()), 1u);
    EXPECT_EQ(logged(kRule), 1u);
    EXPECT_EQ(scene().find("Fireworks(Clone)") != nullptr, missing != "fireworks");
    // Looked up by path because the engine has no main camera to offer once this one is inactive.
    const Camera& camera = *scene().findPath("Main Camera")->getComponent<Camera>();
    EXPECT_EQ(camera.orthographicSize == 20, missing != "Main Camera");
    const Garden& field = *scene().findPath("Field")->getComponent<Garden>();
    EXPECT_EQ(field.moveName == placed.name(), missing != "Field");
    EXPECT_EQ(logged(c.warning), missing.empty() ? 0u : 1u);
  }
  log->lines.clear();
  shop().SetBuild(nullptr);
  EXPECT_EQ(log->lines, std::vector<std::string>{"warning: SetBuild: no template to place"});
}

TEST_F(InstantiateTest, AnyVolumeOverlappingThePlacedObjectHidesTheConfirmControl) {
  // The scene starts with the control hidden at a width of 0. It has to be shown first, or the
  // hiding could not be seen.
  scene().findPath("YesPlant")->transform().setLocalScale(Vector3(1));
  build("=moving=Грядка{Грядка}");
  GameObject& stone = *scene().findPath("Stone");
  // Half a unit from the centre of the new bed, so the two volumes overlap.
  stone.transform().setPosition(Instantiate::kSpot + Vector3(0.5f, 0, 0));
  frames(1);
  EXPECT_EQ(confirmScale(), Vector3(0, 1, 1)) << "the tag \"Respawn\" does not matter here";
  scene().findPath("YesPlant")->transform().setLocalScale(Vector3(1));
  frames(1);
  EXPECT_EQ(confirmScale(), Vector3(0, 1, 1)) << "on every step of the overlap";
  stone.transform().setPosition({40, 0, 0});
  frames(1);
  // The test has not touched the scale since the overlap, so it is the end of the overlap that
  // brings the control back.
  EXPECT_EQ(confirmScale(), Vector3(1, 1, 1));

  // While the control is inactive the overlap must leave it alone; its scale can still be read by
  // path and stays at 1.
  scene().findPath("YesPlant")->setActive(false);
  stone.transform().setPosition(Instantiate::kSpot);
  frames(2);  // no confirm control to hide: nothing happens
  EXPECT_EQ(confirmScale(), Vector3(1, 1, 1));
}

TEST_F(InstantiateTest, AStoredObjectIsNoLongerNewSoARollbackKeepsIt) {
  const SaveFolder folder("instantiate-save");
  folder.use(engine);
  const std::string name = build("=moving=Грядка{Грядка}").name();
  // Storing empties newBuildingName, the name by which a rollback of a new object finds what to
  // destroy. After that Rollback(true) has nothing to remove.
  garden().Save();
  EXPECT_EQ(garden().newBuildingName, "");
  garden().Rollback(true);
  frames(1);
  EXPECT_NE(scene().find(name), nullptr);
  engine.setScene(nullptr);
  engine.files.drain();  // before the folder goes
}

}  // namespace
}  // namespace farm::testing
