// The icons over the producers: which producers get one and of what, and where it floats.
#include "exchange/producer_icons.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_raycaster.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// An orthographic camera along +z, 72 pixels a unit, the origin in the middle of the screen.
constexpr const char* kField = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
  {"name": "Mill@exp2;money5;@", "position": [-3, 0, 0], "components": {"Collider": {}}},
  {"name": "Stump@Rybi1;destroy1@", "position": [3, 0, 0], "components": {"Collider": {}}},
  {"name": "Cave↑Пещера↑@exp3;@", "components": {"Collider": {}}},
  {"name": "Bush@energy-2;exp0;@", "position": [0, 2, 0], "components": {"Collider": {}}},
  {"name": "Cloud@exp1;@", "position": [0, -2, 0]},
  {"name": "Icons", "components": {"ProducerIcons": {
    "images": ["template:Rybi", "template:money", "template:exp"], "lift": 10}}}],
 "templates": [
  {"name": "Rybi", "components": {"UIElement": {"size": [20, 20], "raycastTarget": false}}},
  {"name": "money", "components": {"UIElement": {"size": [20, 20], "raycastTarget": false}}},
  {"name": "exp", "components": {"UIElement": {"size": [20, 20], "raycastTarget": false}}}]})";

class ProducerIconsTest : public SceneTest {
 protected:
  ProducerIconsTest() {
    load(kField);
    frames(1);
  }
  GameObject& object(std::string_view path) { return *engine.scene()->findPath(path); }
  const std::vector<GameObject*>& icons() { return object("Icons").transform().children(); }
  Rect rectOf(const GameObject& icon) { return icon.getComponent<UIElement>()->rect(); }
};

TEST_F(ProducerIconsTest, EachProducerShowsTheFirstThingItGivesAboveItsVolume) {
  // Not the location, nor a list that gives nothing, nor an object without a volume.
  ASSERT_EQ(icons().size(), 2u);
  EXPECT_EQ(icons()[0]->name(), "money icon") << "the images' order decides, not the list's";
  EXPECT_EQ(icons()[1]->name(), "Rybi icon");
  // The mill's top is half a unit above its middle: 36 pixels, and the icon 10 above that.
  EXPECT_EQ(rectOf(*icons()[0]), (Rect{640 - 216 - 10, 360 + 36 + 10, 20, 20}));
  const Vector2 onIcon = rectOf(*icons()[0]).centre();
  EXPECT_TRUE(uiElementsAt(*engine.scene(), onIcon).empty()) << "a tap there is the field's";
}

TEST_F(ProducerIconsTest, AnIconFollowsItsProducerAndHidesWhileItIsGoneOrAway) {
  GameObject& mill = object("Mill@exp2;money5;@");
  GameObject& icon = *icons()[0];
  const struct {
    const char* what;
    Vector3 at;
    bool active;
    const char* name;
    bool shown;
  } cases[] = {
      {"moved", {-2, 1, 0}, true, "Mill@exp2;money5;@", true},
      {"inactive", {-2, 1, 0}, false, "Mill@exp2;money5;@", false},
      {"used up", {-2, 1, 0}, true, "Destroy", false},
      {"off the screen", {-20, 0, 0}, true, "Mill@exp2;money5;@", false},
      {"back", {-3, 0, 0}, true, "Mill@exp2;money5;@", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    mill.transform().setPosition(c.at);
    mill.setActive(c.active);
    mill.setName(c.name);
    frames(1);
    EXPECT_EQ(icon.activeSelf(), c.shown);
    if (!c.shown) continue;
    EXPECT_NEAR(rectOf(icon).centre().x, 640 + 72 * c.at.x, 0.01f);
    EXPECT_NEAR(rectOf(icon).centre().y, 360 + 72 * c.at.y + 36 + 10 + 10, 0.01f);
  }
}

}  // namespace
}  // namespace farm::testing
