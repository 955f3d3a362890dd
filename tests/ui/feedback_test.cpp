// What answers the player: a pressed object's bounce, a changed count's flash and riser, and a
// notice that goes away by itself.
#include "platform/render/renderer.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"
#include "ui/count_feedback.h"
#include "ui/press_feedback.h"
#include "ui/toast.h"

namespace farm::testing {
namespace {

// An orthographic camera on the origin, the centre of the 1280 x 720 screen; a well there that
// swells, a barn that glows, and a stone under a sign of the interface.
constexpr const char* kField = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Well", "scale": [1, 2, 1], "components": {"Collider": {}, "PressFeedback": {"swell": 0.15}}},
  {"name": "Barn", "position": [3, 0, 0], "scale": [2, 2, 2],
   "components": {"Collider": {}, "PressFeedback": {"glow": 0.5}},
   "children": [{"name": "walls", "components": {"Renderer": {"tintColor": [0.5, 0.4, 0.3, 1]}}},
                {"name": "roof", "components": {"Renderer": {}}}]},
  {"name": "Stone", "position": [-3, 0, 0],
   "components": {"Collider": {}, "PressFeedback": {"swell": 0.15}}},
  {"name": "Sign", "position": [424, 360, 0], "components": {"UIElement": {"size": [60, 60]}}}
]})";

class FeedbackTest : public SceneTest {
 protected:
  // Presses at the object's projected centre and runs the one frame that sees the press. The
  // release is left for the next frame to see, so the frames a test counts afterwards come on top
  // of this one.
  void press(std::string_view name) {
    const Vector3 at = engine.scene()->findPath(name)->transform().position();
    engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint(at)));
    engine.input.press(PointerButton::Primary);
    frames(1);
    engine.input.release(PointerButton::Primary);
  }
  Vector3 scale(std::string_view path) {
    return engine.scene()->findPath(path)->transform().localScale();
  }
};

// Follows both kinds of answer through one whole run of 0.3 s. The frame before the first press
// starts the scene.
TEST_F(FeedbackTest, APressedObjectSwellsOrGlowsAndComesBackToHowItWas) {
  load(kField);
  frames(1);
  const auto tint = [&](const char* path) {
    return engine.scene()->findPath(path)->getComponent<Renderer>()->tintColor;
  };
  press("Well");
  frames(6);  // 0.14 s of 0.3: near the largest swell
  // The well rests at a height of 2, so a swell of 0.15 peaks at 2.3; the bound of 2.28 is passed
  // only close to the peak. Height stays twice the width because both grow by the same factor.
  EXPECT_GT(scale("Well").y, 2 * 1.14f);
  EXPECT_FLOAT_EQ(scale("Well").y, 2 * scale("Well").x) << "evenly";
  press("Well");  // again, mid-swell: from the start, back to the same scale
  // With the frame inside press this makes 17, or 0.34 s, just over the 0.3 s of a swell. Had the
  // second press taken the swollen scale for the resting one, the well would stay too large.
  frames(16);
  EXPECT_EQ(scale("Well"), Vector3(1, 2, 1));

  press("Barn");
  frames(6);
  // A glow of 0.5 multiplies the tint by up to 1.5, so red climbs from 0.5 towards 0.75 and the
  // bound is 0.725. Red and green share the factor, which keeps their ratio, and alpha is left out
  // of it.
  EXPECT_GT(tint("Barn/walls").r, 0.5f * 1.45f);
  EXPECT_FLOAT_EQ(tint("Barn/walls").r / tint("Barn/walls").g, 0.5f / 0.4f) << "its hue kept";
  EXPECT_EQ(tint("Barn/walls").a, 1);
  // The roof names no tint and so starts white; its glow goes above 1 and is not cut off there.
  EXPECT_GT(tint("Barn/roof").g, 1.45f);
  EXPECT_EQ(scale("Barn"), Vector3(2)) << "a glow leaves the scales alone";
  frames(10);
  EXPECT_EQ(tint("Barn/walls"), Color(0.5f, 0.4f, 0.3f, 1));
  EXPECT_EQ(tint("Barn/roof"), Color(1));
}

// The view is 10 units high on 720 pixels, 72 pixels a unit, so the stone at x = -3 appears at 640
// - 216 = 424, right under the sign. The interface gets the press first. answering() is checked as
// well, since a scale of 1 alone could also mean a bounce that has not grown yet.
TEST_F(FeedbackTest, APressTheInterfaceTookOverTheObjectDoesNotBounceIt) {
  load(kField);
  frames(1);
  press("Stone");  // under the sign
  frames(6);
  EXPECT_EQ(scale("Stone"), Vector3(1));
  EXPECT_FALSE(engine.scene()->findPath("Stone")->getComponent<PressFeedback>()->answering());
}

// A ledger with two counts, each with a caption; the money's riser is a template.
constexpr const char* kCounts = R"({"objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
    "resourcesTextList": ["HUD/money", "HUD/energy"]}}},
  {"name": "HUD", "components": {"CountFeedback": {"riser": "template:Riser", "seconds": 1,
                                                    "rise": 40}},
   "children": [
    {"name": "money", "components": {"UIElement": {}, "Image": {"color": [1, 1, 1, 1]},
                                     "Text": {"text": "100"}},
     "children": [{"name": "caption", "components": {"UIElement": {}, "Image": {"color": [0, 0, 0, 1]}}}]},
    {"name": "energy", "components": {"UIElement": {}, "Image": {}, "Text": {"text": "10"}}}]}],
  "templates": [{"name": "Riser", "position": [0, 50, 0],
                 "components": {"UIElement": {}, "Image": {"color": [0, 0, 0, 0.8]}, "Text": {}}}]})";

// The cases run in order on one scene, each measured from the last count that could be read: 100
// to 102 is +2, then 99 is −3. The word is no count and leaves 99 in place, so 7 gives −92. The
// minus is the typographic sign, not a hyphen.
TEST_F(FeedbackTest, AChangedCountFlashesAndARiserSaysByHowMuch) {
  load(kCounts);
  frames(1);
  Scene& scene = *engine.scene();
  Text& money = *scene.findPath("HUD/money")->getComponent<Text>();
  const struct {
    const char* text;
    const char* riser;  // empty: none
  } cases[] = {
      {"102", "+2"}, {"99", "−3"}, {"99", ""}, {"много", ""}, {"7", "−92"}};  // from the last count
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Clears away the riser of the case before; it lives for a second and would otherwise be found
    // in a case that expects none.
    for (GameObject* child : scene.findPath("HUD/money")->transform().children())
      if (child->name() == "Riser(Clone)") scene.destroyNow(*child);
    money.text = c.text;
    frames(1);
    GameObject* riser = scene.findPath("HUD/money/Riser(Clone)");
    if (!*c.riser) {
      EXPECT_EQ(riser, nullptr);
      continue;
    }
    ASSERT_NE(riser, nullptr);
    EXPECT_EQ(riser->getComponent<Text>()->text, c.riser);
    // The flash colours the label's own image and the images of its children, so the caption must
    // leave its black as well.
    const Color image = scene.findPath("HUD/money")->getComponent<Image>()->color;
    EXPECT_NE(image, Color(1)) << "the label flashes";
    EXPECT_NE(scene.findPath("HUD/money/caption")->getComponent<Image>()->color, Color(0, 0, 0, 1))
        << "and what lies on it";
  }
  EXPECT_EQ(scene.findPath("HUD/energy/Riser(Clone)"), nullptr) << "an unchanged count is quiet";
}

// Halfway through its second the riser has climbed half of 40 from the template's 50, to 70. Its
// opacity is halved from where each part began: the text from 1 to 0.5, the image from 0.8 to 0.4.
// The tolerances allow for a frame more or less.
TEST_F(FeedbackTest, ARiserRisesFadesAndGoesAndTheFlashEndsInTheLabelsOwnColour) {
  load(kCounts);
  frames(1);
  Scene& scene = *engine.scene();
  scene.findPath("HUD/energy")->getComponent<Text>()->text = "4";
  frames(1);
  // An ObjectRef rather than a pointer, because the riser is destroyed before the last check and
  // the reference then reads as false.
  const ObjectRef riser = scene.findPath("HUD/energy/Riser(Clone)");
  ASSERT_TRUE(riser);
  frames(25);  // half a second
  EXPECT_NEAR(riser->transform().localPosition().y, 50 + 20, 1);
  EXPECT_NEAR(riser->getComponent<Text>()->color.a, 0.5f, 0.03f);
  EXPECT_NEAR(riser->getComponent<Image>()->color.a, 0.4f, 0.03f);
  // The flash is shorter than the riser's life: at half a second the label already has its own
  // white again.
  EXPECT_EQ(scene.findPath("HUD/energy")->getComponent<Image>()->color, Color(1));
  frames(25);
  EXPECT_FALSE(riser) << "gone once its second is over";
}

// Toast sits on the parent because the panel itself starts inactive. Forty frames are 0.8 s; after
// the second notice and forty more, 1.6 s have passed since the first but only 0.8 s since the
// second, so the panel still shows. Eleven more bring that to 1.02 s and close it.
TEST_F(FeedbackTest, ANoticeShowsForItsSecondsAndALaterOneStartsThemAgain) {
  Scene& scene = load(R"({"objects": [
    {"name": "Toast", "components": {"Toast": {"panel": "Toast/panel", "label": "Toast/panel",
                                                "seconds": 1}},
     "children": [{"name": "panel", "active": false, "components": {"Text": {}}}]}]})");
  frames(1);
  GameObject& panel = *scene.findPath("Toast/panel");
  Toast& toast = *scene.findPath("Toast")->getComponent<Toast>();
  toast.Show("Не хватает монет");
  frames(40);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_EQ(panel.getComponent<Text>()->text, "Не хватает монет");
  toast.Show("Не хватает рубинов");
  frames(40);
  EXPECT_TRUE(panel.activeSelf()) << "the second notice has its own second";
  EXPECT_EQ(panel.getComponent<Text>()->text, "Не хватает рубинов");
  frames(11);
  EXPECT_FALSE(panel.activeSelf());
}

}  // namespace
}  // namespace farm::testing
