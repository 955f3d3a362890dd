// The move-mode button follows the ledger's move mode, however the mode was switched.
#include "field/move_mode_look.h"

#include <gtest/gtest.h>

#include "field/move_color.h"
#include "field/moving_ui.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "state/resources_controller.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The mode can change through the button's own handlers or through the ledger. Either way, one
// frame later the opacity, size, overlay, text and next-press state must all agree with it. The
// cases run on one scene and mix the two ways, so anything left behind by one switch upsets the
// next.
TEST_F(SceneTest, TheMoveModeButtonShowsTheModeWhoeverSwitchedIt) {
  Scene& scene = load(R"({"objects": [
    {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
    {"name": "Move", "components": {"Image": {}, "Text": {"text": "Перемещение"}, "MoveColor": {},
      "MovingUI": {"status": true},
      "MoveModeLook": {"overlay": "Move/off", "onText": "вкл", "offText": "выкл"}},
     "children": [{"name": "off", "active": false}]}]})");
  frames(1);
  ResourcesController& ledger = *findLedger(scene);
  GameObject& button = *scene.findPath("Move");
  const struct {
    const char* how;
    bool on;
  } cases[] = {{"a long press", true},
               {"a long press", false},
               {"the button", true},
               {"the button", false},
               {"a long press", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.how) + (c.on ? " on" : " off"));
    if (std::string_view(c.how) == "the button") {
      // Stands in for a press of the button: its handlers set the mode, the size and the overlay
      // one by one.
      button.getComponent<MoveColor>()->Check(c.on);
      button.getComponent<MovingUI>()->SetIsMoving();
      scene.findPath("Move/off")->setActive(c.on);
    } else {
      // Goes through the ledger alone, so the button's parts have to catch up during the frame
      // below.
      ledger.SetStatusMovingSwitch();
    }
    frames(1);
    EXPECT_EQ(ledger.moving, c.on);
    EXPECT_EQ(button.getComponent<MoveColor>()->check, c.on);
    EXPECT_EQ(button.getComponent<Image>()->color, c.on ? kOpaqueWhite : kDimmedWhite);
    EXPECT_EQ(button.transform().localScale(), Vector3(c.on ? MovingUI::kPressedScale : 1.0f));
    // MovingUI shrinks the button when status is true. Had a long press left it stale, the
    // following button press would resize the wrong way.
    EXPECT_EQ(button.getComponent<MovingUI>()->status, !c.on) << "its next press switches back";
    EXPECT_EQ(scene.findPath("Move/off")->activeSelf(), c.on);
    EXPECT_EQ(button.getComponent<Text>()->text, c.on ? "вкл" : "выкл");
  }
}

}  // namespace
}  // namespace farm::testing
