// Dragging seed and tool icons: the strict edges of an icon's box, what a held icon tells the field
// controller and the ledger, and the release that sends every icon home.
#include "field/move_2d_ui.h"

#include <gtest/gtest.h>

#include "field/garden.h"
#include "state/resources_controller.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The toolbar's offset of 100 puts the icons at x 100, 300 and 600 on the screen. "Corner" hangs
// from the top left of a scaled canvas, so its place and size depend on the screen.
constexpr const char* kToolbar = R"json({"objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Field", "tag": "Plant", "components": {"Garden": {}}},
  {"name": "Toolbar", "position": [100, 0, 0], "children": [
    {"name": "Морковь", "position": [0, 100, 0], "components": {
      "UIElement": {"size": [40, 30]}, "Move2DUI": {}}},
    {"name": "Пшеница", "position": [200, 100, 0], "scale": [2, 1, 1], "components": {
      "UIElement": {"size": [40, 30]}, "Move2DUI": {}}},
    {"name": "Harvest", "position": [500, 100, 0], "components": {
      "UIElement": {"size": [40, 30]}, "Move2DUI": {"isHarvest": true}}}]},
  {"name": "Canvas", "components": {"CanvasScaler": {}}, "children": [
    {"name": "Corner", "position": [50, -50, 0], "components": {
      "UIElement": {"anchorMin": [0, 1], "anchorMax": [0, 1], "size": [40, 30]}, "Move2DUI": {}}}]}
 ]})json";

// Input is simulated: the pointer is moved, the button pressed or released, and one frame run so
// that the icons react before anything is checked.
class Move2DUITest : public SceneTest {
 protected:
  Move2DUITest() {
    load(kToolbar);
    frames(1);
  }
  // Searches the toolbar's children only; "Corner" sits under the canvas and is fetched by its
  // path.
  GameObject& icon(std::string_view name) {
    return *engine.scene()->findPath("Toolbar")->transform().findChild(name);
  }
  Move2DUI& drag(std::string_view name) { return *icon(name).getComponent<Move2DUI>(); }
  Vector3 at(std::string_view name) { return icon(name).transform().position(); }
  Garden& garden() { return *findGarden(*engine.scene()); }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
  void press(Vector2 at) {
    engine.input.movePointer(at);
    engine.input.press(PointerButton::Primary);
    frames(1);
  }
  void release() {
    engine.input.release(PointerButton::Primary);
    frames(1);
  }
};

// CheckClick returns true when the pointer is outside. The full size counts in each direction from
// the centre, so a 40 by 30 icon at (100, 100) takes x between 60 and 140 and y between 70 and
// 130, with the limits themselves outside.
TEST_F(Move2DUITest, TheBoxIsTheRectanglesSizeEachWayWithStrictEdges) {
  const struct {
    Vector2 pointer;
    bool outside;
  } cases[] = {
      {{100, 100}, false}, {{60.5f, 100}, false}, {{139.5f, 129.5f}, false},
      {{60, 100}, true},   {{140, 100}, true},    {{100, 70}, true},
      {{100, 130}, true},  {{100, 70.5f}, false}, {{379.5f, 100}, false},  // scaled to 80 wide
      {{380, 100}, true},
  };
  for (const auto& c : cases) {
    engine.input.movePointer(c.pointer);
    const float x = c.pointer.x;
    // The wheat icon is scaled to 80 wide and centred on 300, so its box ends at 380. All its
    // cases lie beyond x 200 and all the carrot's below.
    Move2DUI& which = x > 200 ? drag("Пшеница") : drag("Морковь");
    EXPECT_EQ(which.CheckClick(), c.outside) << c.pointer.x << ", " << c.pointer.y;
  }
  press({140, 100});  // on the edge: the icon stays
  EXPECT_FALSE(drag("Морковь").move);
  EXPECT_EQ(at("Морковь"), Vector3(100, 100, 0));
  EXPECT_EQ(garden().selectedPlant, "");
}

TEST_F(Move2DUITest, AHeldIconFollowsThePointerAndTellsWhatIsInHand) {
  const struct {
    const char* icon;
    Vector2 home;
    const char* seed;  // chosen while held
    bool harvesting;
  } cases[] = {{"Морковь", {100, 100}, "Морковь", false}, {"Harvest", {600, 100}, "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    // Pressed a little off centre. The icon later lands exactly on the pointer, so this offset is
    // not kept while dragging.
    press(c.home + Vector2(5, 5));
    EXPECT_TRUE(drag(c.icon).move);
    EXPECT_FALSE(ledger().touch);
    // A seed icon selects its own name; the harvest icon selects no seed and turns harvesting on
    // instead.
    EXPECT_EQ(garden().selectedPlant, c.seed);
    EXPECT_EQ(garden().harvesting, c.harvesting);
    engine.input.movePointer({640, 400});
    frames(1);
    EXPECT_EQ(at(c.icon), Vector3(640, 400, 0));
    release();
    EXPECT_EQ(at(c.icon), Vector3(c.home, 0));
    EXPECT_FALSE(drag(c.icon).move);
    EXPECT_TRUE(ledger().touch);
    EXPECT_EQ(garden().selectedPlant, "");
    EXPECT_FALSE(garden().harvesting);
  }
}

TEST_F(Move2DUITest, EveryReleaseClearsWhatEveryIconSetsWhetherOrNotItWasHeld) {
  // This state is set by hand, as no icon is held. The press on empty space must leave it alone,
  // so the clearing can only come from the release.
  garden().selectedPlant = "Пшеница";
  garden().harvesting = true;
  ledger().touch = false;
  press({900, 600});  // on no icon
  EXPECT_EQ(garden().selectedPlant, "Пшеница");
  release();
  EXPECT_EQ(garden().selectedPlant, "");
  EXPECT_FALSE(garden().harvesting);
  EXPECT_TRUE(ledger().touch);
  EXPECT_EQ(at("Пшеница"), Vector3(300, 100, 0));
}

TEST_F(Move2DUITest, OnAResizedScreenTheBoxAndTheHomeAreWhereTheIconIsLaidOutNow) {
  // Changed after the fixture's first frame, so a home or box remembered from then would be out of
  // date. The corner's offset of 50 units becomes 75 pixels: x is 75 and y is 1080 - 75 = 1005.
  engine.screenSize = {1920, 1080};  // 1.5 pixels a unit of the canvas
  GameObject& corner = *engine.scene()->findPath("Canvas/Corner");
  const Vector2 home = corner.getComponent<UIElement>()->position();
  EXPECT_EQ(home, Vector2(75, 1005));
  // The width of 40 units is 60 pixels here. An offset of 59 would miss the icon if the box were
  // still measured in canvas units.
  press(home + Vector2(59, 0));  // within 60 pixels: the rectangle's width on this screen
  EXPECT_TRUE(corner.getComponent<Move2DUI>()->move);
  EXPECT_EQ(garden().selectedPlant, "Corner");
  engine.input.movePointer({640, 400});
  frames(1);
  EXPECT_EQ(corner.getComponent<UIElement>()->position(), Vector2(640, 400));
  release();
  EXPECT_EQ(corner.getComponent<UIElement>()->position(), home);
}

}  // namespace
}  // namespace farm::testing
