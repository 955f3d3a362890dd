// The field's input loop: presses on the interface, taps, pans and long presses, and what a tap
// opens or selects.
#include "field/garden.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/ui/text.h"
#include "state/resources_controller.h"
#include "tests/platform/core_fixtures.h"

namespace farm::testing {
namespace {

// An orthographic camera looks along +z at the field: 72 pixels per unit, the centre of the
// 1280 x 720 screen on the origin.
constexpr const char* kField = R"({
  "name": "field",
  "objects": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
    {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
    {"name": "Field", "tag": "Plant", "components": {"Garden": {
      "exchangeOfAClickOnResources": "Panel", "canvasBlock": "CanvasBlock", "panelUI": "PanelUI",
      "locations": "Locations", "listHide": ["Hideable"], "moveUI": "MoveUI",
      "exchangeListImage": ["template:Rybi", "template:money"],
      "onLongClick": [{"target": "Ledger", "call": "ResourcesController.SetStatusMovingSwitch"}]}}},
    {"name": "Panel", "position": [1000, 600, 0], "components": {"UIElement": {"size": [100, 50]}},
     "children": [
       {"name": "ExchangeXP", "components": {"Text": {}}},
       {"name": "ExchangeEnergy", "components": {"Text": {}}},
       {"name": "ExchangeValue", "components": {"Text": {}}},
       {"name": "ExchangeImage"}]},
    {"name": "CloseLocations", "position": [40, 40, 0], "components": {"UIElement": {"size": [20, 20]}}},
    {"name": "CanvasBlock", "active": false},
    {"name": "PanelUI", "active": false},
    {"name": "Locations", "active": false},
    {"name": "MoveUI", "active": false},
    {"name": "Hideable"},
    {"name": "YesPlant", "scale": [0, 1, 1]},
    {"name": "Mill@exp10;energy-2;Rybi5;money7;@", "position": [-3, 0, 0], "components": {"Collider": {}}},
    {"name": "Cave↑Пещера↑", "position": [3, 0, 0], "components": {"Collider": {}}},
    {"name": "Tower↑Башня↑@exp3;@", "position": [0, 2, 0], "components": {"Collider": {}}},
    {"name": "=moving=Грядка{Грядка}[1]", "position": [-3, -3, 0], "components": {"Collider": {}}},
    {"name": "=moving=Амбар{Амбар}[2]", "position": [3, -3, 0], "components": {"Collider": {}}},
    {"name": "Spawn", "position": [0, 4, 0], "components": {"Collider": {}}}
  ],
  "templates": [{"name": "Rybi"}, {"name": "money"}]
})";

constexpr double kFrame = 0.0625;  // exact in binary, so the timers add up exactly

class GardenTest : public SceneTest {
 protected:
  GardenTest() {
    load(kField);
    frames(1, kFrame);
  }
  Garden& garden() { return *findGarden(*engine.scene()); }
  GameObject& object(std::string_view name) { return *engine.scene()->findPath(name); }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
  std::string text(std::string_view path) { return object(path).getComponent<Text>()->text; }
  Vector2 screenPoint(std::string_view name) {
    return Vector2(engine.mainCamera()->worldToScreenPoint(object(name).transform().position()));
  }
  void press(Vector2 at) {
    engine.input.movePointer(at);
    engine.input.press(PointerButton::Primary);
  }
  void release() { engine.input.release(PointerButton::Primary); }
  // A press of one frame and its release in the next.
  void tap(Vector2 at) {
    press(at);
    frames(1, kFrame);
    release();
    frames(1, kFrame);
  }
  void tap(std::string_view name) { tap(screenPoint(name)); }
  // A tap and the frames until its dispatch is due.
  void tapAndWait(std::string_view name) {
    tap(name);
    frames(16, kFrame);
  }
  bool panelShown() { return object("Panel").activeSelf() && garden().showExchangeUI; }
  bool logged(std::string_view line) {
    for (const std::string& l : log->lines)
      if (l == line) return true;
    return false;
  }
};

TEST_F(GardenTest, AShortTapIsDispatchedOnceTheTapTimerReachesTheClickDuration) {
  // Two frames held and the release frame make 0.1875 s, the release adds 1 s: the dispatch
  // comes 13 frames (0.8125 s) after the release frame.
  press(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  frames(2, kFrame);
  release();
  frames(13, kFrame);
  EXPECT_FALSE(panelShown());
  frames(1, kFrame);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(ledger().moving) << "a tap is not a long press";
}

TEST_F(GardenTest, APressHeldForTheClickDurationDispatchesTheTapAndTheLongPressInOneFrame) {
  press(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  frames(31, kFrame);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(ledger().moving);
  frames(1, kFrame);
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(ledger().moving) << "onLongClick ran";
  EXPECT_TRUE(logged("Long click"));
}

TEST_F(GardenTest, TheExchangePanelShowsTheListAtThePointerAndTheLastMatchingImage) {
  const Vector2 at = screenPoint("Mill@exp10;energy-2;Rybi5;money7;@");
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(Vector2(object("Panel").transform().position()), at);
  EXPECT_EQ(garden().resourceList, "exp10;energy-2;Rybi5;money7;");
  EXPECT_EQ(garden().exchangeName, "Mill@exp10;energy-2;Rybi5;money7;@");
  EXPECT_EQ(text("Panel/ExchangeXP"), "+10");
  EXPECT_EQ(text("Panel/ExchangeEnergy"), "-2");
  EXPECT_EQ(text("Panel/ExchangeValue"), "+7");
  const auto& shown = object("Panel/ExchangeImage").transform().children();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->name(), "money(Clone)");
}

TEST_F(GardenTest, APressOnTheExchangePanelKeepsItAndAPressElsewhereHidesIt) {
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  ASSERT_TRUE(panelShown());
  tap(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@") + Vector2(60, 20));
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(garden().clickingNotMove) << "a press on the panel starts no tap";

  press(Vector2(1200, 700));
  frames(1, kFrame);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(garden().showExchangeUI);
  EXPECT_EQ(object("Panel").transform().position(), Vector3(0, 3000, 0));
}

TEST_F(GardenTest, APanOfTheCameraAlongXLogsMoveAndDispatchesNothing) {
  GameObject& camera = object("Main Camera");
  tap(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  camera.transform().setPosition({0.5f, 0, -10});
  frames(16, kFrame);
  EXPECT_TRUE(logged("MOVE"));
  EXPECT_FALSE(panelShown());

  camera.transform().setPosition({0, 0, -10});
  tap(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  camera.transform().setPosition({0, 1, -9});
  frames(16, kFrame);
  EXPECT_TRUE(panelShown()) << "moving along y and z is no pan";
}

TEST_F(GardenTest, ALocationTapOpensTheLocationOnlyWhileNoScreenIsOpen) {
  tapAndWait("Tower↑Башня↑@exp3;@");
  EXPECT_EQ(garden().locationName, "Tower↑Башня↑@exp3;@");
  EXPECT_FALSE(panelShown()) << "a name with a location and a list opens only the location";
  EXPECT_EQ(garden().indexActiveScreen, 1);
  EXPECT_TRUE(object("Locations").activeSelf());
  EXPECT_FALSE(object("CanvasBlock").activeSelf());
  EXPECT_FALSE(object("Hideable").activeSelf());
  EXPECT_FALSE(ledger().touch);

  tapAndWait("Cave↑Пещера↑");
  EXPECT_EQ(garden().locationName, "Tower↑Башня↑@exp3;@") << "a screen is open";

  garden().SetIndexActiveScreen(0);
  frames(3, kFrame);
  EXPECT_EQ(garden().indexActiveScreen, 1) << "0.1875 s: not yet";
  frames(1, kFrame);
  EXPECT_EQ(garden().indexActiveScreen, 0);
  tapAndWait("Cave↑Пещера↑");
  EXPECT_EQ(garden().locationName, "Cave↑Пещера↑");
}

TEST_F(GardenTest, TheScreenResetFiresOnceAlsoWhenASlowFrameStepsOverItsWindow) {
  garden().SetIndexActiveScreen(3);
  garden().SetIndexActiveScreen(0);
  frames(1, 0.5);
  EXPECT_EQ(garden().indexActiveScreen, 0);
  garden().SetIndexActiveScreen(4);
  frames(3, 0.5);
  EXPECT_EQ(garden().indexActiveScreen, 4) << "the reset is over";
}

TEST_F(GardenTest, AMovableCropBedShowsTheMoveControlsAndYesPlantOnlyInMoveMode) {
  tapAndWait("=moving=Грядка{Грядка}[1]");
  EXPECT_TRUE(object("CanvasBlock").activeSelf());
  EXPECT_TRUE(object("PanelUI").activeSelf());
  EXPECT_EQ(object("YesPlant").transform().localScale(), Vector3(0, 1, 1));
  EXPECT_FALSE(garden().isMoving);
  EXPECT_FALSE(garden().isPlant);

  ledger().moving = true;
  tapAndWait("=moving=Грядка{Грядка}[1]");
  EXPECT_EQ(object("YesPlant").transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(GardenTest, SelectingASecondMovableObjectPutsTheFirstBack) {
  tapAndWait("=moving=Грядка{Грядка}[1]");
  GameObject& bed = object("=moving=Грядка{Грядка}[1]");
  bed.transform().setPosition({-2, -4, 0});  // dragged somewhere
  tapAndWait("=moving=Амбар{Амбар}[2]");
  EXPECT_EQ(bed.transform().position(), Vector3(-3, -3, 0));
  EXPECT_EQ(garden().moveName, "=moving=Амбар{Амбар}[2]");
  EXPECT_EQ(garden().movePosition, Vector3(3, -3, 0));
}

TEST_F(GardenTest, APressOnSpawnClearsTheSelectionAndDispatchesNothing) {
  press(screenPoint("=moving=Грядка{Грядка}[1]"));
  frames(1, kFrame);
  ASSERT_TRUE(garden().isMoving);
  release();
  tapAndWait("Spawn");
  EXPECT_FALSE(garden().isMoving);
  EXPECT_EQ(garden().exchangeName, "Spawn");
  EXPECT_FALSE(object("CanvasBlock").activeSelf());
}

TEST_F(GardenTest, PressesOnTheInterfaceAndOnNothingKeepTheLastTarget) {
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  tap(Vector2(45, 45));  // CloseLocations
  EXPECT_FALSE(garden().clickingNotMove);
  tap(Vector2(1200, 20));  // empty ground: the ray hits nothing
  EXPECT_EQ(garden().exchangeName, "Mill@exp10;energy-2;Rybi5;money7;@");
  EXPECT_EQ(garden().resourceList, "exp10;energy-2;Rybi5;money7;");
}

TEST_F(GardenTest, SaveWithoutAMovedObjectChangesNothing) {
  garden().Save();
  EXPECT_FALSE(object("MoveUI").activeSelf());
}

TEST_F(GardenTest, RollbackOfANewObjectDestroysIt) {
  garden().newBuildingName = "=moving=Амбар{Амбар}[2]";
  garden().moveName = "=moving=Амбар{Амбар}[2]";
  garden().Rollback(true);
  frames(1, kFrame);
  EXPECT_EQ(engine.scene()->find("=moving=Амбар{Амбар}[2]"), nullptr);
  EXPECT_EQ(garden().moveName, "");
}

}  // namespace
}  // namespace farm::testing
