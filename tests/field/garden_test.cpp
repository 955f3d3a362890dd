// The field's input loop: presses on the interface, taps, pans and long presses, and what a tap
// opens or selects.
#include "field/garden.h"

#include <gtest/gtest.h>

#include "platform/camera.h"
#include "platform/ui/activation.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/text.h"
#include "state/json_helper.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"
#include "tests/support/scene_fixture.h"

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
      "locations": "Locations", "listHide": ["Hideable"], "moveUI": "MoveUI", "listUI": ["Stock"],
      "exchangeListImage": ["template:Rybi", "template:money"],
      "onLongClick": [{"target": "Ledger", "call": "ResourcesController.SetStatusMovingSwitch"}]}}},
    {"name": "Panel", "position": [1000, 600, 0], "components": {"UIElement": {"size": [100, 50]}},
     "children": [
       {"name": "ExchangeTitle", "components": {"Text": {}}},
       {"name": "ExchangeXP", "components": {"Text": {}}},
       {"name": "ExchangeEnergy", "components": {"Text": {}}},
       {"name": "ExchangeValue", "components": {"Text": {}}},
       {"name": "ExchangeImage"}]},
    {"name": "CloseLocations", "position": [40, 40, 0], "components": {"UIElement": {"size": [20, 20]}}},
    {"name": "ProgressUI", "position": [200, 680, 0], "components": {"UIElement": {"size": [40, 20]}}},
    {"name": "Грядка - выбор семян", "active": false, "position": [300, 680, 0],
     "components": {"UIElement": {"size": [40, 20]}}},
    {"name": "Stock", "position": [400, 680, 0], "scale": [2, 1, 1],
     "components": {"UIElement": {"size": [10, 20]}}},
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

// Sixteen of these frames make one second, and 32 make the click duration of two seconds.
constexpr double kFrame = 0.0625;  // exact in binary, so the timers add up exactly

// Each test starts from a fresh field that has already run one frame. Time passes only through
// frames(), so a test decides exactly how long a press lasts and how long it waits.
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
  // Uses where the object and the camera are now, so take the point again after moving either. The
  // mill at x = -3 comes out at 640 - 216 = 424 across and 360 up.
  Vector2 screenPoint(std::string_view name) {
    return Vector2(engine.mainCamera()->worldToScreenPoint(object(name).transform().position()));
  }
  // Runs no frame: the caller decides how long the button stays down, and nothing reacts until the
  // next frame.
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
  // The panel object and the controller's flag have to agree; with only one of them set the panel
  // does not count as shown.
  bool panelShown() { return object("Panel").activeSelf() && garden().showExchangeUI; }
  // Compares whole lines and looks through the entire log, so it can't tell when a line was
  // written.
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
  // The first of these frames is the release frame, so only 12 of the 13 frames of waiting have
  // passed at the check below.
  frames(13, kFrame);
  EXPECT_FALSE(panelShown());
  frames(1, kFrame);
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(ledger().moving) << "a tap is not a long press";
}

TEST_F(GardenTest, APressHeldForTheClickDurationDispatchesTheTapAndTheLongPressInOneFrame) {
  press(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  // 31 frames make 1.9375 s, one frame short of the click duration; the next makes exactly 2 s.
  // The button is still down then, so the tap is dispatched without any release.
  frames(31, kFrame);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(ledger().moving);
  frames(1, kFrame);
  EXPECT_TRUE(panelShown());
  EXPECT_TRUE(ledger().moving) << "onLongClick ran";
  EXPECT_TRUE(logged("Long click"));
}

TEST_F(GardenTest, AReleasedPressIsDispatchedOnceItsTimeAndOneSecondReachTheClickDuration) {
  struct Case {
    int heldFrames;     // the press frame included
    int dispatchFrame;  // counted from the release frame, which is the first
  };
  // In the second row, eight frames and the release frame make 0.5625 s. With the added second
  // that is 1.5625 s, and the missing 0.4375 s are 7 frames, so the dispatch comes in frame 8.
  const Case cases[] = {
      {2, 14},  // 0.1875 s with the release frame: 0.8125 s later
      {8, 8},
      {15, 2},  // one second with the release frame: the frame after it
      {20, 2},  // between T - 1 and T: the frame after the release
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    engine.input.movePointer(Vector2(1200, 700));
    garden().CheckClickUI();  // hides the panel of the case before
    press(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
    frames(c.heldFrames, kFrame);
    release();
    int frame = 0;
    // The limit of 40 frames ends the loop when the panel never shows, so a broken dispatch fails
    // the comparison below and does not hang the test.
    while (!panelShown() && frame < 40) {
      frames(1, kFrame);
      ++frame;
    }
    EXPECT_EQ(frame, c.dispatchFrame);
  }
}

TEST_F(GardenTest, ANewPressBeforeTheDispatchReplacesThePendingTap) {
  tap("Mill@exp10;energy-2;Rybi5;money7;@");
  // Far fewer than the 14 frames the mill's tap still has to wait, so it is pending when the cave
  // is pressed.
  frames(4, kFrame);
  tapAndWait("Cave↑Пещера↑");
  EXPECT_EQ(garden().locationName, "Cave↑Пещера↑");
  // Another second, in which the replaced tap would have come due if it had been kept.
  frames(16, kFrame);
  EXPECT_FALSE(panelShown());
}

TEST_F(GardenTest, ThePressBoxIsTwiceTheElementsSizeWithStrictEdges) {
  struct Case {
    Vector2 at;
    bool onInterface;
  };
  // The element's size is used as the reach to each side of its centre. "ProgressUI" is 40 x 20 at
  // (200, 680), so it takes x between 160 and 240 and y between 660 and 700, the limits themselves
  // excluded.
  const Case cases[] = {
      {{200, 680}, true},                             // the centre of "ProgressUI", 40 x 20
      {{239.5f, 699.5f}, true},                       // within twice its size
      {{160.5f, 660.5f}, true}, {{240, 680}, false},  // on the edges
      {{160, 680}, false},      {{200, 700}, false},
      {{200, 660}, false},      {{300, 680}, false},  // "Грядка - выбор семян" is not active
      {{419, 680}, true},                             // a listUI element 10 wide, scaled by 2
      {{420, 680}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    engine.input.movePointer(c.at);
    EXPECT_EQ(garden().CheckListUI(), c.onInterface);
  }
  // The same point was refused in the table above, so being active is all that makes the
  // difference.
  object("Грядка - выбор семян").setActive(true);
  engine.input.movePointer({300, 680});
  EXPECT_TRUE(garden().CheckListUI());

  press({419, 680});
  frames(1, kFrame);
  EXPECT_TRUE(garden().clicking);
  EXPECT_FALSE(garden().clickingNotMove) << "a press on the interface starts no tap";
}

TEST_F(GardenTest, TheExchangePanelsBoxHasStrictEdgesToo) {
  const Vector2 at = screenPoint("Mill@exp10;energy-2;Rybi5;money7;@");
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  // The panel is centred on the mill's point, and its box reaches 100 pixels to each side and 50
  // up and down. Half a pixel inside both limits still counts as a hit; 50 straight up does not.
  engine.input.movePointer(at + Vector2(99.5f, -49.5f));  // the panel is 100 x 50
  EXPECT_TRUE(garden().CheckClickUI());
  EXPECT_TRUE(panelShown());
  engine.input.movePointer(at + Vector2(0, 50));
  EXPECT_FALSE(garden().CheckClickUI());
  EXPECT_FALSE(panelShown());
  // A hidden panel is parked far above the 720 pixels of the screen, where its box can't catch a
  // pointer.
  EXPECT_EQ(object("Panel").transform().position(), Vector3(0, 3000, 0));
}

TEST_F(GardenTest, OnACanvasTheBoxTestsAndThePanelUseTheLaidOutRectangles) {
  // A 1280 x 720 design on a 1920 x 1080 screen: 1.5 pixels a unit. "ProgressUI" (40 x 20) is
  // pinned 10 units in from the top right corner, so its pivot is that corner, at (1905, 1065).
  engine.screenSize = {1920, 1080};
  object("ProgressUI").addComponent<CanvasScaler>();
  object("Panel").addComponent<CanvasScaler>();
  UIElement& progress = *object("ProgressUI").getComponent<UIElement>();
  progress.anchorMin = progress.anchorMax = progress.pivot = {1, 1};
  object("ProgressUI").transform().setLocalPosition({-10, -10, 0});
  // In pixels the element is 60 x 30, and the box is measured from the pivot at (1905, 1065), not
  // from the middle of the rectangle. It takes x above 1845 and y below 1095.
  const struct {
    Vector2 at;
    bool onInterface;
  } cases[] = {
      {{1846, 1036}, true},  {{1845, 1050}, false}, {{1905, 1094.5f}, true},
      {{1905, 1095}, false}, {{1964, 1065}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.at.x << ", " << c.at.y);
    engine.input.movePointer(c.at);
    EXPECT_EQ(garden().CheckListUI(), c.onInterface);
  }

  const Vector2 at = screenPoint("Mill@exp10;energy-2;Rybi5;money7;@");
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  ASSERT_TRUE(panelShown());
  // Compared through the element, whose position is in screen pixels like the tap.
  EXPECT_EQ(object("Panel").getComponent<UIElement>()->position(), at);
  // Scaled by 1.5 the panel is 150 x 75 pixels, so its box ends 150 to the side and 75 up and
  // down.
  engine.input.movePointer(at + Vector2(149.5f, -74.5f));  // 100 x 50 units
  EXPECT_TRUE(garden().CheckClickUI());
  engine.input.movePointer(at + Vector2(0, 75));
  EXPECT_FALSE(garden().CheckClickUI());
}

TEST_F(GardenTest, ThePanelShowsTheEntriesOfThisListOnlyWithTheirSigns) {
  // One after another, so that nothing of a list stays on the panel for the next.
  struct Case {
    const char* list;
    const char* xp;
    const char* energy;
    const char* value;
    const char* image;  // empty: none
  };
  // The order of exchangeListImage decides, not that of the list: Rybi comes before money there,
  // so money gives the image and the value in the first row although Rybi stands last in its list.
  // An entry without a number, such as "Rybi;", is passed over.
  const Case cases[] = {
      {"exp10;money7;Rybi5;", "+10", "", "+7", "money(Clone)"},  // the images' order counts
      {"Rybi5;", "", "", "+5", "Rybi(Clone)"},
      {"exp-3;energy4;", "-3", "+4", "", ""},  // no image has an entry: none is shown
      {"energy-2;money+1;Rybi;", "", "-2", "+1", "money(Clone)"},  // "Rybi;" is no entry
      {"destroy1", "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    garden().resourceList = c.list;
    garden().Exchange();
    // The children are counted after a frame, so an image clone of the case before has had time to
    // go.
    frames(1, kFrame);
    EXPECT_TRUE(panelShown());
    const struct {
      const char* part;
      std::string shown;
    } parts[] = {{"Panel/ExchangeXP", c.xp},
                 {"Panel/ExchangeEnergy", c.energy},
                 {"Panel/ExchangeValue", c.value}};
    for (const auto& p : parts) {
      EXPECT_EQ(text(p.part), p.shown) << p.part;
      // A label without an entry is switched off, not only emptied.
      EXPECT_EQ(object(p.part).activeSelf(), !p.shown.empty()) << p.part << " shows its entry only";
    }
    const auto& shown = object("Panel/ExchangeImage").transform().children();
    if (*c.image == '\0') {
      EXPECT_TRUE(shown.empty());
      continue;
    }
    // Stops the test here if the image is absent, since the next line reads the first child.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->name(), c.image);
  }
}

TEST_F(GardenTest, WithoutAPanelTheLabelsOfThoseNamesShowTheEntriesAndStayToBeFoundAgain) {
  garden().exchangeOfAClickOnResources = {};
  // The list without "exp" comes first on purpose. It empties the label, and the second list can
  // fill it only if the label is still active and found by its name.
  for (const auto& [list, xp] : {std::pair{"Rybi5;", ""}, std::pair{"exp3;", "+3"}}) {
    garden().resourceList = list;
    garden().Exchange();
    EXPECT_EQ(text("Panel/ExchangeXP"), xp) << list;
    EXPECT_TRUE(object("Panel/ExchangeXP").activeSelf()) << list;
  }
}

TEST_F(GardenTest, ThePanelIsTitledWithTheProducersNameWithoutMarkers) {
  // The second name is made of markers alone, so nothing is left for a title and the panel falls
  // back to a general word. The third loses its prefix, key, list, id and clone suffix.
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"Mill@exp10;energy-2;Rybi5;money7;@", "Mill"},
               {"@exp10;Rybi5;destroy1@[70000001]", "Обмен"},
               {"=moving=Амбар{Амбар}@money1;@[2](Clone)", "Амбар"}};
  for (const auto& c : cases) {
    garden().exchangeName = c.name;
    garden().resourceList = resourceList(c.name);
    garden().Exchange();
    EXPECT_EQ(text("Panel/ExchangeTitle"), c.title) << c.name;
  }
}

TEST_F(GardenTest, ThePanelStaysOnTheScreenAndAboveTheCountsWhereverTheTapWas) {
  // A count along the bottom, 40 pixels high, with a caption of 20 above it: the panel (100 x 50)
  // stays above y = 60, 4 pixels away from it and from the screen's edges.
  GameObject& count = engine.scene()->createObject("money");
  // The count covers y from 0 to 40. Its caption is centred 30 above the count's centre, at 50,
  // and covers 40 to 60.
  count.transform().setPosition({640, 20, 0});
  count.addComponent<UIElement>().size = {200, 40};
  count.addComponent<Text>();
  GameObject& caption = engine.scene()->createObject("caption", &count);
  caption.transform().setLocalPosition({0, 30, 0});
  caption.addComponent<UIElement>().size = {200, 20};
  // The panel keeps clear of the count because the ledger lists its text here; the caption counts
  // as the count's child.
  ledger().resourcesTextList.push_back(Ref<Text>(&count));
  // Half the panel is 50 x 25, so its centre may lie between 54 and 1226 across and between 60 + 4
  // + 25 = 89 and 720 - 4 - 25 = 691 up. A tap within those limits gets the panel exactly at its
  // point.
  const struct {
    Vector2 tap;
    Vector2 centre;
  } cases[] = {
      {{640, 360}, {640, 360}}, {{5, 715}, {54, 691}},      {{1275, 2}, {1226, 89}},
      {{640, 30}, {640, 89}},   {{1279, 400}, {1226, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tap.x) + ", " + ::testing::PrintToString(c.tap.y));
    engine.input.movePointer(c.tap);
    garden().resourceList = "exp1;";
    garden().Exchange();
    EXPECT_EQ(object("Panel").getComponent<UIElement>()->rect().centre(), c.centre);
  }
}

TEST_F(GardenTest, APressOnTheInterfaceHeldForTheClickDurationIsALongPressOnly) {
  // Opens the panel first, so that the press has something to hide.
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  press(Vector2(45, 45));  // CloseLocations
  // The press frame ends at the interface test, so the long-press timer starts in the next.
  frames(32, kFrame);
  EXPECT_FALSE(ledger().moving);
  // Only 31 of the 32 frames before were counted, 1.9375 s; this one completes the two seconds.
  frames(1, kFrame);
  EXPECT_TRUE(ledger().moving) << "onLongClick ran";
  EXPECT_FALSE(panelShown()) << "the press hid the panel and dispatched nothing";
}

TEST_F(GardenTest, TheExchangePanelShowsTheListAtThePointerAndTheLastMatchingImage) {
  const Vector2 at = screenPoint("Mill@exp10;energy-2;Rybi5;money7;@");
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  ASSERT_TRUE(panelShown());
  EXPECT_EQ(Vector2(object("Panel").transform().position()), at);
  EXPECT_EQ(garden().resourceList, "exp10;energy-2;Rybi5;money7;");
  EXPECT_EQ(garden().exchangeName, "Mill@exp10;energy-2;Rybi5;money7;@");
  EXPECT_EQ(text("Panel/ExchangeTitle"), "Mill");
  EXPECT_EQ(text("Panel/ExchangeXP"), "+10");
  EXPECT_EQ(text("Panel/ExchangeEnergy"), "-2");
  // Both Rybi5 and money7 have an image, but there is one value label and one image place; the
  // later image in exchangeListImage fills both.
  EXPECT_EQ(text("Panel/ExchangeValue"), "+7");
  const auto& shown = object("Panel/ExchangeImage").transform().children();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->name(), "money(Clone)");
}

TEST_F(GardenTest, APressOnTheExchangePanelKeepsItAndAPressElsewhereHidesIt) {
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  ASSERT_TRUE(panelShown());
  // 60 pixels to the side is already outside the drawn panel, which ends at 50, but still inside
  // its box of twice the size.
  tap(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@") + Vector2(60, 20));
  EXPECT_TRUE(panelShown());
  EXPECT_FALSE(garden().clickingNotMove) << "a press on the panel starts no tap";

  // One frame is enough: the panel is hidden by the press itself, not by the dispatch of a tap.
  press(Vector2(1200, 700));
  frames(1, kFrame);
  EXPECT_FALSE(panelShown());
  EXPECT_FALSE(garden().showExchangeUI);
  EXPECT_EQ(object("Panel").transform().position(), Vector3(0, 3000, 0));
}

// The press must stay with the element that took it even though that element is gone by the time a
// tap would be dispatched. Otherwise the cave beneath would open.
TEST_F(GardenTest, APressTheInterfaceTookStaysOnItWhenItsClickHidesTheElement) {
  // Over the cave, in none of the controller's lists: a button that hides itself when clicked.
  GameObject& cover = engine.scene()->createObject("Cover");
  cover.transform().setPosition(Vector3(screenPoint("Cave↑Пещера↑"), 0.0f));
  cover.addComponent<UIElement>();
  cover.addComponent<Activation>();
  Button& button = cover.addComponent<Button>();
  button.onClick.calls.push_back({&cover, "Activation", "SetActive", false});
  // With no frame held, the press and its release both arrive in the same frame. In the last case
  // the button component is disabled, so the element takes the press but has no click to run.
  const struct {
    const char* what;
    bool button;
    int framesHeld;
  } cases[] = {
      {"a click within one frame", true, 0},
      {"a click over two frames", true, 1},
      {"a press on an element that is no button", false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The click of the case before has switched the cover off.
    cover.setActive(true);
    button.setEnabled(c.button);
    press(cover.getComponent<UIElement>()->position());
    frames(c.framesHeld, kFrame);
    release();
    // Longer than a tap needs from its release to its dispatch, so a tap on the cave would have
    // shown by now.
    frames(17, kFrame);
    EXPECT_EQ(cover.activeSelf(), !c.button) << "the click ran";
    EXPECT_FALSE(object("Locations").activeSelf()) << "the cave beneath stays closed";
    EXPECT_EQ(garden().locationName, "");
  }
}

TEST_F(GardenTest, APanOfTheCameraAlongXLogsMoveAndDispatchesNothing) {
  GameObject& camera = object("Main Camera");
  tap(screenPoint("Mill@exp10;energy-2;Rybi5;money7;@"));
  // Moved after the release but before the dispatch. The tap is still waiting, and a change of the
  // camera's x in that time drops it.
  camera.transform().setPosition({0.5f, 0, -10});
  frames(16, kFrame);
  EXPECT_TRUE(logged("MOVE"));
  EXPECT_FALSE(panelShown());

  // Going back changes x as well, so it is done before the next tap; after that only y and z
  // change.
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

  // This tap runs its full course but leaves locationName alone, because indexActiveScreen is
  // still 1 from the tower.
  tapAndWait("Cave↑Пещера↑");
  EXPECT_EQ(garden().locationName, "Tower↑Башня↑@exp3;@") << "a screen is open";

  // Zero does not take effect at once. It starts a wait of 0.25 s, four frames, and until then the
  // screen counts as open and blocks other locations.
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
  // A single frame of 0.5 s goes past the 0.25 s at which the reset is due. It must still happen,
  // and only once, or it would close the screen opened next.
  frames(1, 0.5);
  EXPECT_EQ(garden().indexActiveScreen, 0);
  garden().SetIndexActiveScreen(4);
  frames(3, 0.5);
  EXPECT_EQ(garden().indexActiveScreen, 4) << "the reset is over";
}

TEST_F(GardenTest, AScreenOpenedSinceTheResetWasAskedForIsNotUndone) {
  // The start asks for a reset too.
  garden().SetIndexActiveScreen(2);
  frames(8, kFrame);
  EXPECT_EQ(garden().indexActiveScreen, 2);
  garden().SetIndexActiveScreen(0);
  frames(1, kFrame);
  garden().SetIndexActiveScreen(3);
  frames(8, kFrame);
  EXPECT_EQ(garden().indexActiveScreen, 3) << "reopened before the reset of its closing";
}

TEST_F(GardenTest, AMovableCropBedShowsTheMoveControlsAndYesPlantOnlyInMoveMode) {
  tapAndWait("=moving=Грядка{Грядка}[1]");
  EXPECT_TRUE(object("CanvasBlock").activeSelf());
  EXPECT_TRUE(object("PanelUI").activeSelf());
  EXPECT_EQ(object("YesPlant").transform().localScale(), Vector3(0, 1, 1));
  // The press sets these two marks and the dispatch uses them up, so both are clear again once the
  // controls are showing.
  EXPECT_FALSE(garden().isMoving);
  EXPECT_FALSE(garden().isPlant);

  // Set by hand here; in the field's setup a long press does it through onLongClick. "YesPlant" is
  // hidden by a width of 0, not by being inactive, so the scale tells whether it shows.
  ledger().moving = true;
  tapAndWait("=moving=Грядка{Грядка}[1]");
  EXPECT_EQ(object("YesPlant").transform().localScale(), Vector3(1, 1, 1));
}

TEST_F(GardenTest, SelectingASecondMovableObjectPutsTheFirstBack) {
  tapAndWait("=moving=Грядка{Грядка}[1]");
  GameObject& bed = object("=moving=Грядка{Грядка}[1]");
  bed.transform().setPosition({-2, -4, 0});  // dragged somewhere
  tapAndWait("=moving=Амбар{Амбар}[2]");
  // The bed returns to the place it had when it was selected. From now on movePosition holds the
  // barn's place, so the bed has to be put back before that is overwritten.
  EXPECT_EQ(bed.transform().position(), Vector3(-3, -3, 0));
  EXPECT_EQ(garden().moveName, "=moving=Амбар{Амбар}[2]");
  EXPECT_EQ(garden().movePosition, Vector3(3, -3, 0));
}

TEST_F(GardenTest, WhileAScreenIsOpenATapShowsNeitherThePanelNorTheMoveControls) {
  // Without these frames the test would depend on the screen index cancelling the start's reset,
  // which has its own test above.
  frames(4, kFrame);  // past the reset window of the scene's start
  garden().SetIndexActiveScreen(2);
  tapAndWait("Mill@exp10;energy-2;Rybi5;money7;@");
  EXPECT_FALSE(panelShown());
  tapAndWait("=moving=Грядка{Грядка}[1]");
  EXPECT_FALSE(object("CanvasBlock").activeSelf());
  EXPECT_FALSE(object("PanelUI").activeSelf());
  EXPECT_FALSE(garden().isMoving);
  EXPECT_FALSE(garden().isPlant);
  EXPECT_EQ(garden().moveName, "=moving=Грядка{Грядка}[1]") << "the press still selects it";
  EXPECT_EQ(garden().indexActiveScreen, 2);
}

TEST_F(GardenTest, RollbackOfAMovePutsTheObjectBackAndKeepsItSelected) {
  tapAndWait("=moving=Грядка{Грядка}[1]");
  GameObject& bed = object("=moving=Грядка{Грядка}[1]");
  bed.transform().setPosition({-2, -4, 0});
  // With false the object is only moved back. With true a newly bought object is destroyed, as a
  // later test shows.
  garden().Rollback(false);
  EXPECT_EQ(bed.transform().position(), Vector3(-3, -3, 0));
  EXPECT_EQ(garden().moveName, "=moving=Грядка{Грядка}[1]");
}

TEST_F(GardenTest, SaveRecordsTheMovedObjectShowsMoveUIAndEndsTheMove) {
  // The folder is a local of the test and goes before the fixture's engine does. That is why the
  // pending writes have to be drained by hand at the end.
  const SaveFolder folder("garden-save");
  folder.use(engine);
  tapAndWait("=moving=Грядка{Грядка}[1]");
  object("=moving=Грядка{Грядка}[1]").transform().setPosition({-2, -4, 0});
  garden().Save();
  EXPECT_TRUE(object("MoveUI").activeSelf());
  EXPECT_EQ(garden().moveName, "");
  EXPECT_EQ(garden().path, folder.path + "/Save.json");
  // The text kept in data is an empty list, although the file read back below holds the bed.
  EXPECT_EQ(garden().data, "{\"Items\":[]}");
  std::string error;
  const auto stored = JsonHelper<Garden::Player>::FromJson(
      engine.files.readText(garden().path).value_or(""), error);
  // Must hold before the list is read; the parser's message is printed if it does not.
  ASSERT_TRUE(stored) << error;
  ASSERT_EQ(stored->size(), 1u);
  EXPECT_EQ((*stored)[0].name, "=moving=Грядка{Грядка}[1]");
  EXPECT_EQ((*stored)[0].position, Vector3(-2, -4, 0));
  engine.files.drain();  // before the folder goes
}

TEST_F(GardenTest, APressOnSpawnClearsTheSelectionAndDispatchesNothing) {
  press(screenPoint("=moving=Грядка{Грядка}[1]"));
  frames(1, kFrame);
  ASSERT_TRUE(garden().isMoving);
  // No frame runs between this release and the press on "Spawn", so the controller meets both in
  // one frame, with the bed's tap not yet dispatched.
  release();
  tapAndWait("Spawn");
  EXPECT_FALSE(garden().isMoving);
  EXPECT_EQ(garden().exchangeName, "Spawn");
  EXPECT_FALSE(object("CanvasBlock").activeSelf());
}

// A press that finds no object leaves the names of the last one in place, so exchangeName and
// resourceList tell what was last hit and not what was last pressed.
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

TEST_F(GardenTest, RollbackWithoutANewObjectDestroysNothing) {
  // Nothing has been bought, so newBuildingName is empty. An object with an empty name would be
  // the one found if the rollback searched for it all the same.
  GameObject& unnamed = engine.scene()->createObject("");
  garden().Rollback(true);
  frames(1, kFrame);
  EXPECT_FALSE(unnamed.destroyed());
}

TEST_F(GardenTest, RollbackOfANewObjectDestroysIt) {
  // Sets the two names that placing a bought object hands to the controller, without going through
  // the shop.
  garden().newBuildingName = "=moving=Амбар{Амбар}[2]";
  garden().moveName = "=moving=Амбар{Амбар}[2]";
  garden().Rollback(true);
  frames(1, kFrame);
  EXPECT_EQ(engine.scene()->find("=moving=Амбар{Амбар}[2]"), nullptr);
  EXPECT_EQ(garden().moveName, "");
}

}  // namespace
}  // namespace farm::testing
