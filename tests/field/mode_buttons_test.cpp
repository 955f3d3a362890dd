// The mode buttons: the move- and harvest-mode buttons and the seed buttons show their state by
// opacity, the pressed-in button by its size, and the touch control sets the ledger's flag.
#include <gtest/gtest.h>

#include "field/garden.h"
#include "field/move_color.h"
#include "field/moving_ui.h"
#include "field/set_color.h"
#include "field/touch_active.h"
#include "platform/ui/image.h"
#include "state/resources_controller.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

// The "Move" image starts out coloured, so finding it plain dimmed white shows that the button's
// colour is replaced and not merely faded. "MovingUI" starts with status true, meaning that the
// next press shrinks the button.
constexpr const char* kButtons = R"json({"objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {}}},
  {"name": "Field", "tag": "Plant", "components": {"Garden": {}}},
  {"name": "Move", "components": {"Image": {"color": "#336699"}, "MoveColor": {},
                                  "MovingUI": {"status": true}}},
  {"name": "Harvest", "components": {"Image": {}, "MoveColor": {}}},
  {"name": "Морковь", "components": {"Image": {}, "SetColor": {}}},
  {"name": "Пшеница", "components": {"Image": {}, "SetColor": {}}},
  {"name": "Touch", "components": {"TouchActive": {"resources": "Ledger"}}}
 ]})json";

// Tests call the handlers a button press would reach and then run a frame, because the colours are
// refreshed per frame and not by the handlers.
class ModeButtonsTest : public SceneTest {
 protected:
  ModeButtonsTest() {
    load(kButtons);
    // Lets every button take its first colour, so the tests begin with all of them dimmed.
    frames(1);
  }
  GameObject& object(std::string_view name) { return *engine.scene()->findPath(name); }
  template <class T>
  T& on(std::string_view name) {
    return *object(name).getComponent<T>();
  }
  Color colorOf(std::string_view name) { return on<Image>(name).color; }
  Garden& garden() { return *findGarden(*engine.scene()); }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
};

TEST_F(ModeButtonsTest, AModeButtonIsOpaqueWhileItsModeIsOnAndHalfTransparentWhileOff) {
  EXPECT_EQ(colorOf("Move"), kDimmedWhite);
  EXPECT_EQ(colorOf("Harvest"), kDimmedWhite);
  // Check switches the ledger's move mode and CheckHarvest the garden's harvesting, though both
  // belong to the same component type.
  on<MoveColor>("Move").Check(true);
  on<MoveColor>("Harvest").CheckHarvest(true);
  frames(1);
  EXPECT_TRUE(ledger().moving);
  EXPECT_TRUE(garden().harvesting);
  EXPECT_TRUE(ledger().touch) << "the touch flag is not the buttons'";
  EXPECT_EQ(colorOf("Move"), kOpaqueWhite);
  EXPECT_EQ(colorOf("Harvest"), kOpaqueWhite);
  on<MoveColor>("Move").Check(false);
  on<MoveColor>("Harvest").CheckHarvest(false);
  EXPECT_EQ(colorOf("Move"), kOpaqueWhite) << "until the next frame";
  frames(1);
  EXPECT_FALSE(ledger().moving);
  EXPECT_FALSE(garden().harvesting);
  EXPECT_EQ(colorOf("Move"), kDimmedWhite);
  EXPECT_EQ(colorOf("Harvest"), kDimmedWhite);
}

TEST_F(ModeButtonsTest, TheChosenSeedsButtonStaysOpaqueAndTheOthersDim) {
  // The button chooses its own object name as the plant, so these objects have to be named after
  // the seeds.
  on<SetColor>("Морковь").SetColors();
  EXPECT_EQ(garden().selectedPlant, "Морковь");
  frames(1);
  EXPECT_EQ(colorOf("Морковь"), kOpaqueWhite);
  EXPECT_EQ(colorOf("Пшеница"), kDimmedWhite);
  on<SetColor>("Пшеница").SetColors();
  frames(1);
  EXPECT_EQ(colorOf("Морковь"), kDimmedWhite);
  EXPECT_EQ(colorOf("Пшеница"), kOpaqueWhite);
  // Called on the carrot button while wheat is chosen: the selection is cleared whichever button
  // asks.
  on<SetColor>("Морковь").ClearSelectedPlant();
  EXPECT_EQ(garden().selectedPlant, "");
  frames(1);
  EXPECT_EQ(colorOf("Пшеница"), kDimmedWhite);
}

TEST_F(ModeButtonsTest, ThePressedInButtonShrinksAndComesBackOnAlternatePresses) {
  // Status flips with each press: true gives 0.8 and becomes false, false gives 1.0 and becomes
  // true, and the third press gives 0.8 and leaves false.
  for (float scale : {0.8f, 1.0f, 0.8f}) {
    on<MovingUI>("Move").SetIsMoving();
    EXPECT_EQ(object("Move").transform().localScale(), Vector3(scale));
  }
  EXPECT_FALSE(on<MovingUI>("Move").status);
}

TEST_F(ModeButtonsTest, TheTouchControlSetsTheLedgersFlag) {
  for (bool status : {false, true}) {
    on<TouchActive>("Touch").Status(status);
    EXPECT_EQ(ledger().touch, status);
  }
  // The loop ended with true, so if the call below still reached the ledger the flag would turn
  // false.
  on<TouchActive>("Touch").resources = {};
  on<TouchActive>("Touch").Status(false);  // without a ledger it does nothing
  EXPECT_TRUE(ledger().touch);
}

}  // namespace
}  // namespace farm::testing
