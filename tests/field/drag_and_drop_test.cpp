// Placing through a mask: choosing the template and mask by id, the mask following the pointer
// and turning with the wheel, its colours over free and blocked ground, placing and cancelling.
#include "field/drag_and_drop.h"

#include <gtest/gtest.h>

#include "field/mask_control.h"
#include "platform/camera.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The camera looks straight down on the ground, 12 wide; the barn stands on it at x = 3. The
// mask's volume is centred where it stands, so half of it sinks into what lies under the pointer.
constexpr const char* kYard = R"json({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Ground", "tag": "Respawn", "components": {"Collider": {"size": [12, 0.02, 12]}}},
  {"name": "Barn", "position": [3, 0.5, 0], "components": {"Collider": {}}},
  {"name": "Shed", "position": [3, 0.5, 0], "active": false, "components": {"Collider": {}}},
  {"name": "Button", "position": [100, 100, 0], "components": {"UIElement": {"size": [50, 50]}}},
  {"name": "Placer", "components": {"DragAndDrop": {
    "original": ["template:1_Bench", "template:_1_Bench_red", "template:12_Barn",
                 "template:2_Well"],
    "mask": ["template:1_mask", "template:120_mask", "template:12_mask", "template:3_mask"]}}}
 ],
 "templates": [
  {"name": "1_Bench", "components": {"Collider": {}}},
  {"name": "_1_Bench_red", "position": [0, 0, 7], "components": {"Collider": {}}},
  {"name": "12_Barn"}, {"name": "2_Well"},
  {"name": "1_mask", "layer": 2, "components": {
    "MaskControl": {"on": [0, 0.5, 0, 1]}, "Renderer": {},
    "Collider": {"isTrigger": true, "size": [1, 0.5, 1]}},
   "children": [{"name": "leg", "components": {"Renderer": {}}},
                {"name": "hidden leg", "active": false, "components": {"Renderer": {}}}]},
  {"name": "120_mask"}, {"name": "12_mask"}, {"name": "3_mask"}
 ]})json";

// The same value as the "on" colour that 1_mask sets in the scene. The scene names no "off"
// colour, so kOff is what the control uses by itself, and kWhite is that of a renderer nobody has
// tinted.
constexpr Color kOn{0, 0.5f, 0, 1};
constexpr Color kOff{1, 0, 0, 1};
constexpr Color kWhite{1, 1, 1, 1};

// Loads the yard afresh for each test. The accessors look their object up at each call, so they
// follow a pair that SetMask replaces; a test that must see one particular object end keeps an
// ObjectRef to it.
class DragAndDropTest : public SceneTest {
 protected:
  DragAndDropTest() {
    load(kYard);
    frames(1);
  }
  Scene& scene() { return *engine.scene(); }
  DragAndDrop& placer() { return *scene().findPath("Placer")->getComponent<DragAndDrop>(); }
  GameObject* maskObject() { return placer().mask_tmp.get(); }
  GameObject* pendingObject() { return placer().original_tmp.get(); }
  // Without a child's name this reads the mask itself. Nothing is checked on the way, so the mask,
  // the child and its Renderer must exist.
  Color colorOf(std::string_view child = "") {
    GameObject* mask = maskObject();
    GameObject* o = child.empty() ? mask : mask->transform().findChild(child);
    return o->getComponent<Renderer>()->color;
  }
  // Needs an active main camera. At 72 pixels a unit on a 1280 x 720 screen, the point (-2, 0, 1)
  // lands at 640 - 144 = 496 across and 360 + 72 = 432 up.
  void pointAt(Vector3 world) {
    engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint(world)));
  }
  void click(PointerButton button = PointerButton::Primary) {
    engine.input.press(button);
    frames(1);
    engine.input.release(button);
    frames(1);
  }
};

TEST(DragAndDropIdField, TheIdIsTheFirstPieceBetweenUnderscores) {
  // Empty pieces are skipped, so leading and doubled underscores change nothing, and a name
  // without an underscore is its own id. A name with no piece at all has no id.
  const struct {
    const char* name;
    std::optional<std::string_view> id;
  } cases[] = {
      {"12_Barn", "12"}, {"_12_Barn", "12"},  {"12__Barn_", "12"}, {"__12", "12"},
      {"Barn", "Barn"},  {"120_Barn", "120"}, {"", std::nullopt},  {"___", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(idField(c.name), c.id) << c.name;
}

// Both "1_Bench" and "_1_Bench_red" have the id 1; the later one in the placer's list is cloned.
TEST_F(DragAndDropTest, TheLastTemplateAndMaskOfTheIdAreClonedAndTheMaskFollowsThePointer) {
  pointAt({-2, 0, 1});
  placer().SetMask(1);
  ASSERT_NE(pendingObject(), nullptr);
  EXPECT_EQ(pendingObject()->name(), "_1_Bench_red(Clone)");
  EXPECT_FALSE(pendingObject()->activeSelf());
  EXPECT_EQ(pendingObject()->transform().position(), Vector3(0, 0, 7)) << "its template's place";
  EXPECT_EQ(maskObject()->name(), "1_mask(Clone)");
  frames(1);
  EXPECT_TRUE(DragAndDrop::isOn) << "once the mask has started";
  EXPECT_EQ(colorOf(), kOn);
  EXPECT_EQ(colorOf("leg"), kOn);
  EXPECT_EQ(colorOf("hidden leg"), kWhite) << "an inactive child keeps its colour";
  // The ground's top is at 0.01; the mask stands 0.01 above it.
  EXPECT_NEAR(glm::distance(maskObject()->transform().position(), Vector3(-2, 0.02f, 1)), 0, 1e-4f);
  // Chosen while the first pair is still pending. Ids are compared whole, so 120_mask does not
  // answer to 12 although its name begins with it.
  placer().SetMask(12);
  EXPECT_EQ(maskObject()->name(), "12_mask(Clone)") << "not 120";
}

TEST_F(DragAndDropTest, TheWheelTurnsTheMaskAndThePlacedObjectTakesItsAnglesAndPlace) {
  pointAt({-2, 0, 1});
  placer().SetMask(1);
  // Three notches one way and one back leave two, which make the 90 degrees expected below: 45
  // degrees a notch.
  for (float notches : {1.0f, 1.0f, 1.0f, -1.0f}) {
    engine.input.scroll(notches);
    frames(1);
  }
  EXPECT_NEAR(maskObject()->transform().localEulerAngles().y, 90, 1e-3f);
  // Taken before the click, because placing empties the placer's references. The bench lives on,
  // so a plain pointer will do; the mask is destroyed, so it needs an ObjectRef, and its position
  // is copied.
  GameObject* bench = pendingObject();
  const ObjectRef mask = maskObject();
  const Vector3 at = mask->transform().position();
  click();
  EXPECT_TRUE(bench->activeSelf());
  EXPECT_EQ(bench->transform().position(), at);
  EXPECT_NEAR(bench->transform().eulerAngles().y, 90, 1e-3f);
  EXPECT_FALSE(mask);
  EXPECT_FALSE(placer().pending());
  EXPECT_EQ(pendingObject(), nullptr);
  EXPECT_FALSE(DragAndDrop::isOn);
}

TEST_F(DragAndDropTest, OverAnotherVolumeTheMaskIsBlockedAndOnlyASecondaryPressCancels) {
  pointAt({-2, 0, 1});
  placer().SetMask(1);
  frames(2);
  EXPECT_EQ(colorOf(), kOn) << "the ground, tagged \"Respawn\", never blocks";
  // The mask, 0.5 high, is centred at 1.01 here and reaches down to 0.76, inside the barn, whose
  // top is at 1.
  pointAt({3, 1, 0});  // the barn's top
  frames(2);
  EXPECT_EQ(colorOf(), kOff);
  EXPECT_EQ(colorOf("leg"), kOff);
  EXPECT_FALSE(DragAndDrop::isOn);
  const ObjectRef bench = pendingObject();
  const ObjectRef mask = maskObject();
  click();
  EXPECT_FALSE(bench->activeSelf()) << "a blocked mask is not placed";
  EXPECT_TRUE(placer().pending());
  click(PointerButton::Secondary);
  EXPECT_FALSE(bench);
  EXPECT_FALSE(mask);
  EXPECT_FALSE(placer().pending());
}

// The mask keeps no count of the volumes it overlaps. When one leaves, the mask is blocked again
// only because another still reports its overlap in that same step.
TEST_F(DragAndDropTest, OverlapsAreNotCountedYetAVolumeThatStaysBlocksAgainAtOnce) {
  pointAt({3, 1, 0});
  placer().SetMask(1);
  frames(2);
  scene().findPath("Shed")->setActive(true);  // a second volume where the barn stands
  frames(1);
  scene().findPath("Barn")->setActive(false);
  frames(1);
  EXPECT_EQ(colorOf(), kOff) << "the shed's overlap in the same step";
  EXPECT_FALSE(DragAndDrop::isOn);
  scene().findPath("Shed")->setActive(false);
  frames(1);
  EXPECT_EQ(colorOf(), kOn);
  EXPECT_TRUE(DragAndDrop::isOn);
}

TEST_F(DragAndDropTest, ASecondChoiceGivesUpThePendingPairFirst) {
  placer().SetMask(1);
  const ObjectRef firstBench = pendingObject();
  const ObjectRef firstMask = maskObject();
  placer().SetMask(1);
  // The old pair is looked at after a frame, so the test leaves open whether it is gone as soon as
  // SetMask returns.
  frames(1);
  EXPECT_FALSE(firstBench);
  EXPECT_FALSE(firstMask);
  EXPECT_NE(maskObject(), nullptr);
  EXPECT_NE(pendingObject(), nullptr);
}

TEST_F(DragAndDropTest, AnIdWithoutBothATemplateAndAMaskClonesNeither) {
  // The id 2 has a template but no mask, 3 has a mask but no template, and 4 has neither.
  for (int id : {2, 3, 4}) {
    log->lines.clear();
    placer().SetMask(id);
    EXPECT_FALSE(placer().pending()) << id;
    EXPECT_EQ(pendingObject(), nullptr) << id;
    EXPECT_EQ(log->lines, std::vector<std::string>{
                              "warning: SetMask: no placeable template and mask with the id " +
                              std::to_string(id)});
  }
  EXPECT_EQ(scene().find("2_Well(Clone)"), nullptr);
  EXPECT_EQ(scene().find("3_mask(Clone)"), nullptr);
}

TEST_F(DragAndDropTest, APressOnTheInterfaceNeverPlaces) {
  placer().SetMask(1);
  // Inside the button, but 7.4 units left of the centre and so beyond the ground, which ends at 6.
  // The mask stays unblocked, and the assertion on isOn makes sure that only the button can stop
  // the placing.
  engine.input.movePointer({110, 90});
  frames(1);
  ASSERT_TRUE(DragAndDrop::isOn);
  click();
  EXPECT_TRUE(placer().pending());
  EXPECT_FALSE(pendingObject()->activeSelf());
}

TEST_F(DragAndDropTest, WithoutACameraOrAHitTheMaskStaysWhereItIs) {
  pointAt({-2, 0, 1});
  placer().SetMask(1);
  frames(1);
  const Vector3 at = maskObject()->transform().position();
  engine.input.movePointer({5, 5});  // beyond the ground's edge: the ray meets nothing
  frames(1);
  EXPECT_EQ(maskObject()->transform().position(), at);
  scene().findPath("Main Camera")->setActive(false);
  // This point is on the ground, 0.8 units right of the centre and 0.6 up, so the mask would move
  // there if a camera were active.
  engine.input.movePointer({700, 400});
  frames(1);
  EXPECT_EQ(maskObject()->transform().position(), at);
}

}  // namespace
}  // namespace farm::testing
