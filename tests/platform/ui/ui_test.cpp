// UI elements, the UI raycaster, buttons and the immediate-mode draw list.
#include <cmath>
#include <functional>

#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "platform/ui/ui_raycaster.h"
#include "tests/support/scene_fixture.h"

namespace farm {
// Rectangles read as rectangles in failures.
static void PrintTo(const Rect& r, std::ostream* out) {
  *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}
}  // namespace farm

namespace farm::testing {
namespace {

// Keeps the given order, so comparing the names also checks which element is on top, and failures
// show names instead of pointers.
std::vector<std::string> names(const std::vector<UIElement*>& elements) {
  std::vector<std::string> found;
  for (const UIElement* e : elements) found.push_back(e->gameObject().name());
  return found;
}

TEST_F(SceneTest, AnElementsRectIsCentredOnItsPositionAndScaled) {
  Scene& scene = load(R"({"objects": [
    {"name": "Panel", "position": [100, 50, 0], "scale": [2, 1, 1],
     "components": {"UIElement": {"size": [40, 20]}}}]})");
  const UIElement& panel = *scene.find("Panel")->getComponent<UIElement>();
  // The width is 40 * 2 = 80, so the left edge is at 100 - 80 / 2 = 60 and the lower one at 50 -
  // 20 / 2 = 40.
  EXPECT_EQ(panel.rect(), (Rect{60, 40, 80, 20}));
  // The near edges belong to the rectangle and the far ones do not (60 + 80 = 140), so two that
  // touch share no point.
  EXPECT_TRUE(panel.rect().contains({60, 40}));
  EXPECT_FALSE(panel.rect().contains({140, 50})) << "the far edges are outside";
  // A zero scale on one axis is enough to leave nothing to show.
  scene.find("Panel")->transform().setLocalScale({0, 1, 1});
  EXPECT_FALSE(panel.shown());
}

// A canvas designed at 1280 x 720: a box pinned to the top right corner, a bar stretched along
// the bottom edge with a half of it stretched inside, a box in the middle and one under a plain
// object that moves it.
constexpr const char* kCanvas = R"({"objects": [
  {"name": "Canvas", "components": {"CanvasScaler": {"referenceResolution": [1280, 720]}}, "children": [
    {"name": "Corner", "position": [-10, -10, 0], "components": {"UIElement": {
      "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1], "size": [100, 40]}}},
    {"name": "Bar", "position": [0, 10, 0], "components": {"UIElement": {
      "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "size": [-20, 40]}},
     "children": [{"name": "Half", "components": {"UIElement": {
       "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [-4, -4]}}}]},
    {"name": "Middle", "components": {"UIElement": {"size": [200, 100]}}},
    {"name": "Group", "position": [100, 0, 0], "children": [
      {"name": "Moved", "position": [0, -50, 0], "components": {"UIElement": {"size": [20, 20]}}}]}]}]})";

// Allows a hundredth of a pixel per value, as scales such as 600 / 720 are not exact and the
// expected numbers are rounded to three decimals.
bool near(const Rect& a, const Rect& b) {
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f &&
         std::abs(a.width - b.width) < 0.01f && std::abs(a.height - b.height) < 0.01f;
}

TEST_F(SceneTest, AnchorsPinAndStretchElementsInTheCanvasWhichScalesWithTheShorterSide) {
  Scene& scene = load(kCanvas);
  // The scale is the screen's shorter side over the reference's 720, and y grows upwards. At 1280
  // x 720 the corner's top right is 10 units in from (1280, 720), so it starts at (1270 - 100, 710
  // - 40) = (1170, 670). The bar is the canvas width less 20, or 1260. Its half begins at 640 and
  // is 630 wide; the size of -4 takes 2 off each side, giving 642 and 626. Moved is centred on
  // (640 + 100, 360 - 50).
  const struct {
    Vector2 screen;
    Rect corner, bar, half, middle, moved;
  } cases[] = {
      {{1280, 720},
       {1170, 670, 100, 40},
       {10, 10, 1260, 40},
       {642, 12, 626, 36},
       {540, 310, 200, 100},
       {730, 300, 20, 20}},
      {{1920, 1080},
       {1755, 1005, 150, 60},
       {15, 15, 1890, 60},
       {963, 18, 939, 54},
       {810, 465, 300, 150},
       {1095, 450, 30, 30}},
      // Upright, the canvas is 720 units wide and 1280 high.
      {{720, 1280},
       {610, 1230, 100, 40},
       {10, 10, 700, 40},
       {362, 12, 346, 36},
       {260, 590, 200, 100},
       {450, 580, 20, 20}},
      // 600 pixels high: 600 / 720 of a pixel a unit, the canvas 960 units wide.
      {{800, 600},
       {708.333f, 558.333f, 83.333f, 33.333f},
       {8.333f, 8.333f, 783.333f, 33.333f},
       {401.667f, 10, 388.333f, 30},
       {316.667f, 258.333f, 166.667f, 83.333f},
       {475, 250, 16.667f, 16.667f}},
  };
  // Looks the element up and asks for its rectangle at each call, so the result belongs to the
  // screen size set just before.
  const auto rect = [&](const char* name) {
    return scene.find(name)->getComponent<UIElement>()->rect();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.screen.x) + " x " +
                 ::testing::PrintToString(c.screen.y));
    // No frame runs before the checks, so the rectangles must follow the new size at once.
    engine.screenSize = c.screen;
    EXPECT_PRED2(near, rect("Corner"), c.corner);
    EXPECT_PRED2(near, rect("Bar"), c.bar);
    EXPECT_PRED2(near, rect("Half"), c.half);
    EXPECT_PRED2(near, rect("Middle"), c.middle);
    EXPECT_PRED2(near, rect("Moved"), c.moved);
    // A quarter of the width right of the centre is the middle of the right half, for example 640
    // + 315 = 955, where both Half and Bar lie. The child comes first, as it is above its parent.
    const Vector2 onTheRightHalf = c.bar.centre() + Vector2(c.bar.width / 4, 0);
    EXPECT_EQ(names(uiElementsAt(scene, onTheRightHalf)), (std::vector<std::string>{"Half", "Bar"}))
        << "the raycaster sees the laid-out rectangles";
  }
}

// Takes a pinned element, a stretched one and one under a plain object, since the screen point has
// to be turned back into a local position through different anchors and parents.
TEST_F(SceneTest, AnElementMovedToAScreenPointHasItsPivotThere) {
  Scene& scene = load(kCanvas);
  engine.screenSize = {1920, 1080};
  for (const char* name : {"Corner", "Half", "Moved"}) {
    SCOPED_TRACE(name);
    UIElement& element = *scene.find(name)->getComponent<UIElement>();
    // Taken before the move. For the stretched element the size depends on its parent, and moving
    // must not alter it.
    const Vector2 size(element.rect().width, element.rect().height);
    element.moveTo({300, 200});
    EXPECT_NEAR(element.position().x, 300, 0.01f);
    EXPECT_NEAR(element.position().y, 200, 0.01f);
    EXPECT_NEAR(element.rect().width, size.x, 0.01f) << "moved, not resized";
    EXPECT_NEAR(element.rect().height, size.y, 0.01f);
  }
  // The corner's pivot is its top right, and at a scale of 1.5 it is 150 x 60 pixels, so it starts
  // at (300 - 150, 200 - 60).
  EXPECT_PRED2(near, scene.find("Corner")->getComponent<UIElement>()->rect(),
               (Rect{150, 140, 150, 60}));
}

TEST_F(SceneTest, AnElementKeptWithinAnAreaMovesTheLeastAndKeepsItsTopLeftWhenTooLarge) {
  // "Middle" is 200 x 100 units; on 1920 x 1080 that is 300 x 150 pixels.
  Scene& scene = load(kCanvas);
  engine.screenSize = {1920, 1080};
  UIElement& element = *scene.find("Middle")->getComponent<UIElement>();
  // Each axis is corrected on its own. At (10, 1070) the element spans x from -140 and y up to
  // 1145, so it moves to x = 0 and to y = 1080 - 150 = 930. In the last case it is larger than the
  // area both ways: the left edge goes to 700 and the top to 600, which puts the lower edge at
  // 450, below the area.
  const struct {
    Vector2 at;
    Rect area, expected;
  } cases[] = {
      {{960, 540}, {0, 100, 1920, 980}, {810, 465, 300, 150}},   // inside: not moved
      {{10, 1070}, {0, 100, 1920, 980}, {0, 930, 300, 150}},     // over the top left corner
      {{1900, 20}, {0, 100, 1920, 980}, {1620, 100, 300, 150}},  // below the area, at the right
      {{960, 540}, {700, 500, 200, 100}, {700, 450, 300, 150}},  // too large: its top left within
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.at.x) + ", " + ::testing::PrintToString(c.at.y));
    // Placed anew for each case, because keepWithin leaves the element where it moved it.
    element.moveTo(c.at);
    element.keepWithin(c.area);
    EXPECT_PRED2(near, element.rect(), c.expected);
  }
}

TEST_F(SceneTest, TheUIRaycasterListsTheElementsUnderAPointTopmostFirst) {
  Scene& scene = load(R"({"objects": [
    {"name": "Back", "position": [100, 100, 0], "components": {"UIElement": {}}},
    {"name": "Panel", "position": [100, 100, 0],
     "components": {"UIElement": {"size": [50, 50], "order": 2}, "UIRaycaster": {}}, "children": [
      {"name": "Icon", "components": {"UIElement": {"size": [10, 10]}}},
      {"name": "Flat", "scale": [0, 1, 1], "components": {"UIElement": {}}},
      {"name": "Asleep", "active": false, "components": {"UIElement": {}}},
      {"name": "Marker", "components": {"UIElement": {"order": 7, "raycastTarget": false}}}]},
    {"name": "Top", "position": [100, 100, 0], "components": {"UIElement": {"order": 5}}},
    {"name": "Later", "position": [130, 100, 0], "components": {"UIElement": {}}},
    {"name": "Off", "position": [100, 100, 0], "components": {"UIElement": {"order": 9}}},
    {"name": "Everything", "components": {"UIRaycaster": {"wholeScene": true}}}]})");
  // Its order of 9 would put it first in the list, so its absence shows that disabled elements are
  // skipped.
  scene.find("Off")->getComponent<UIElement>()->setEnabled(false);
  // A higher order comes first, and among equals the one later in the scene. Icon does not take
  // over its parent's order of 2, so it is listed below Later. Flat, Asleep and Marker lie at the
  // first point as well but are left out: scaled to nothing, inactive and no raycast target.
  const struct {
    Vector2 point;
    std::vector<std::string> scene, panel;
  } cases[] = {
      {{100, 100}, {"Top", "Panel", "Later", "Icon", "Back"}, {"Panel", "Icon"}},
      {{120, 100}, {"Top", "Panel", "Later", "Back"}, {"Panel"}},
      {{170, 100}, {"Later"}, {}},
      {{100, 160}, {}, {}},
  };
  const UIRaycaster& raycaster = *scene.find("Panel")->getComponent<UIRaycaster>();
  const UIRaycaster& everything = *scene.find("Everything")->getComponent<UIRaycaster>();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.scene));
    EXPECT_EQ(names(uiElementsAt(scene, c.point)), c.scene);
    // A raycaster on an object sees only the elements of that object and those below it; with
    // wholeScene set it gives the same list as uiElementsAt.
    EXPECT_EQ(names(raycaster.raycast(c.point)), c.panel);
    EXPECT_EQ(names(everything.raycast(c.point)), c.scene);
  }
}

TEST_F(SceneTest, TheCurrentEventSystemMayBeAbsent) {
  Scene& scene = load(R"({"objects": [
    {"name": "Events", "components": {"EventSystem": {}}}]})");
  EXPECT_EQ(EventSystem::current(scene), scene.find("Events")->getComponent<EventSystem>());
  // Only the object is deactivated and the component itself is left alone, which is enough for it
  // not to count.
  scene.find("Events")->setActive(false);
  EXPECT_EQ(EventSystem::current(scene), nullptr);
}

// A button at (100, 100) wired to two calls, a label over it, a cover beside it (over half of
// it) and a box on the field under all of them.
const char* kButtons = R"({"objects": [
  {"name": "Eye", "tag": "MainCamera", "position": [0, 0, -10], "components": {"Camera": {}}},
  {"name": "Field", "position": [0, 0, 0], "scale": [100, 100, 1],
   "components": {"Collider": {}, "Toucher": {"label": "field"}}},
  {"name": "A", "components": {"Probe": {"label": "a"}}},
  {"name": "B", "components": {"Probe": {"label": "b"}}},
  {"name": "OK", "position": [100, 100, 0], "components": {"UIElement": {"size": [60, 40]},
   "Button": {"onClick": [{"target": "B", "call": "Probe.Mark"}, {"target": "A", "call": "Probe.Mark"},
                          {"target": "B", "call": "Probe.Add", "arg": 2}]}},
   "children": [{"name": "Label", "components": {"UIElement": {"size": [20, 10]}, "Text": {}}}]},
  {"name": "Cover", "position": [125, 100, 0], "components": {"UIElement": {"size": [20, 60]}}}
]})";

class ButtonTest : public SceneTest {
 protected:
  // Also called by the test for each case, so it must reset everything a case can change. The
  // frame lets the scene start, and the journal is cleared after it so that start-up lines are not
  // counted.
  void SetUp() override {
    load(kButtons);
    frames(1);
    journal().clear();
    uiTookPress = false;
  }
  // Moves the pointer first so that the press lands at the given point, then runs a frame, which
  // puts a later release in a frame of its own.
  void press(Vector2 at, PointerButton button = PointerButton::Primary) {
    engine.input.movePointer(at);
    engine.input.press(button);
    frame();
  }
  void release(Vector2 at, PointerButton button = PointerButton::Primary) {
    engine.input.movePointer(at);
    engine.input.release(button);
    frame();
  }
  void frame() {
    frames(1);
    // The engine's answer may change with the next frame, so a press taken in the first of two
    // frames has to be remembered here.
    uiTookPress = uiTookPress || engine.uiTookPress();
  }
  bool uiTookPress = false;  // in some frame of the case
  // What the probes and the field heard, without their steps.
  std::vector<std::string> heard() {
    // Works on a copy, so the journal itself keeps the lines filtered out here.
    std::vector<std::string> lines = journal();
    std::erase_if(lines, [](const std::string& l) {
      return l.ends_with(":frame") || l.ends_with(":physics");
    });
    return lines;
  }
};

// The UI takes a primary press that finds any shown element under the pointer, button or not;
// only a button's hides the press from the field beneath.
TEST_F(ButtonTest, AClickIsAPressAndReleaseOnTheSameTopmostButton) {
  using Journal = std::vector<std::string>;
  // The calls run in the order listed on the button, B before A. The third one, Add, writes no
  // line and is checked through B's count instead.
  const Journal clicked{"b:mark", "a:mark"};
  // The button spans x from 70 to 130 and the cover from 115 to 135, so the cover point lies on
  // both, with the cover on top. The field point is clear of the UI.
  const Vector2 button(90, 100), label(100, 100), cover(125, 100), field(300, 300);
  const struct {
    const char* what;
    std::function<void()> act;
    Journal heard;
    bool uiTookPress;
  } cases[] = {
      {"on the button",
       [&] {
         press(button);
         release(button);
       },
       clicked, true},
      {"on its label",
       [&] {
         // The label has no button of its own, so the press counts for the one on its parent.
         press(label);
         release(button);
       },
       clicked, true},
      {"moved off before the release",
       [&] {
         press(button);
         release(field);
       },
       {},
       true},
      {"pressed elsewhere",
       [&] {
         press(field);
         release(button);
       },
       {"field:pointerDown"},
       false},
      {"released on a cover",
       [&] {
         press(button);
         // The button lies under this point too, but the cover is topmost, so there is no click.
         release(cover);
       },
       {},
       true},
      {"pressed on a cover that is no button: the field hears it",
       [&] {
         // Both results differ from a press on the button: the UI still takes the press, but the
         // field hears it.
         press(cover);
         release(button);
       },
       {"field:pointerDown"},
       true},
      {"with the secondary button",
       [&] {
         // Neither the UI nor the field reacts to this button.
         press(button, PointerButton::Secondary);
         release(button, PointerButton::Secondary);
       },
       {},
       false},
      {"within one frame",
       [&] {
         // Does not use press(), which would run a frame; here the press and the release reach the
         // engine together and must still make one click.
         engine.input.movePointer(button);
         engine.input.press(PointerButton::Primary);
         release(button);
       },
       clicked, true},
      {"not interactable",
       [&] {
         // The button stays shown, so it still keeps the press from the field although it does not
         // click.
         engine.scene()->find("OK")->getComponent<Button>()->interactable = false;
         press(button);
         release(button);
       },
       {},
       true},
      {"scaled to nothing",
       [&] {
         // Unlike the case above, the button is no longer shown, nor is its label, so the press
         // falls through to the field.
         engine.scene()->find("OK")->transform().setLocalScale({0, 1, 1});
         press(button);
         release(button);
       },
       {"field:pointerDown"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Loads the scene again, since some cases alter the button and B's count would otherwise add
    // up.
    SetUp();
    c.act();
    EXPECT_EQ(heard(), c.heard);
    // The button's last call adds its argument, 2, to B; without a click the count stays 0.
    EXPECT_EQ(engine.scene()->find("B")->getComponent<Probe>()->count, c.heard == clicked ? 2 : 0);
    EXPECT_EQ(uiTookPress, c.uiTookPress);
  }
}

// Draws a framed icon and a caption, the caption clipped by a group inside another group.
struct Painter : Component {
  static constexpr std::string_view typeName = "Painter";
  void drawUI() override {
    Gui& gui = engine().gui;
    // Drawn before any colour is set, so the item should come out white, on the second pass as
    // well.
    gui.drawTexture({10, 20, 30, 40}, "bed.png");
    gui.color = {1, 0, 0, 1};
    gui.beginGroup({100, 100, 200, 50});
    gui.contentColor = {0.5f, 1, 1, 1};
    // Given relative to the outer group: its origin is (100 + 20, 100 + 10) = (120, 110). It is
    // larger than the outer group, whose edges at x = 300 and y = 150 still limit what shows.
    gui.beginGroup({20, 10, 300, 300});
    gui.label({5, 5, 100, 20}, "Морковь", 18);
    // Each group opened needs its own end; after both, positions and clipping are those of the
    // screen again.
    gui.endGroup();
    gui.endGroup();
    gui.depth = -1;
    gui.label({0, 0, 10, 10}, "top");
  }
};

TEST_F(SceneTest, TheUIPassRecordsWhatComponentsDraw) {
  load(R"({"objects": [{"name": "P"}]})").find("P")->addComponent<Painter>();
  // The second round would find six items, or a red texture, if the list or the colour were kept
  // from the first.
  for (int frame = 0; frame < 2; ++frame) {  // each pass starts afresh
    frames(1);
    const auto& items = engine.gui.items();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].kind, Gui::Item::Kind::Texture);
    EXPECT_EQ(items[0].content, "bed.png");
    EXPECT_EQ(items[0].rect, (Rect{10, 20, 30, 40}));
    EXPECT_EQ(items[0].clip, (Rect{0, 0, 1280, 720}));
    EXPECT_EQ(items[0].color, Color(1.0f));
    EXPECT_EQ(items[1].kind, Gui::Item::Kind::Label);
    EXPECT_EQ(items[1].content, "Морковь");
    EXPECT_EQ(items[1].rect, (Rect{125, 115, 100, 20}));
    // The part common to both groups: x from 120 to 300 and y from 110 to 150.
    EXPECT_EQ(items[1].clip, (Rect{120, 110, 180, 40}));
    // The colour (1, 0, 0, 1) times the content colour (0.5, 1, 1, 1), channel by channel.
    EXPECT_EQ(items[1].color, Color(0.5f, 0, 0, 1));
    EXPECT_EQ(items[1].fontSize, 18);
    EXPECT_EQ(items[2].rect, (Rect{0, 0, 10, 10})) << "outside every group again";
    EXPECT_EQ(items[2].depth, -1);
  }
}

}  // namespace
}  // namespace farm::testing
