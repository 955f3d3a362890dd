// Objects bought for rubies: the charge on their first frame, the rejection of one the player
// cannot pay for, the staging of a bought object for the layout, and a building cloned at the
// building spot.
#include <gtest/gtest.h>

#include "exchange/building_purchase.h"
#include "exchange/pay_object.h"
#include "exchange/set_data.h"
#include "platform/ui/text.h"
#include "state/resources_controller.h"
#include "tests/support/scene_fixture.h"

namespace farm::testing {
namespace {

constexpr const char* kScene = R"({"name": "yard", "objects": [
  {"name": "HUD", "children": [{"name": "Rybi", "components": {"Text": {"text": "5"}}}]},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
    "resourcesTextList": ["HUD/Rybi"], "pay": true}}},
  {"name": "Notice", "tag": "Info", "scale": [0, 0, 0]},
  {"name": "Placed", "position": [0, 0, 10]},
  {"name": "Buying", "components": {"BuildingPurchase": {"PrefabsParent": "Placed"}}}],
 "templates": [
  {"name": "{Фонтан}", "position": [1, 2, 3], "components": {"PayObject": {"money": 5}}},
  {"name": "{Скамья}", "position": [4, 0, 4], "components": {
    "PayObject": {"money": 2}, "SetData": {}}},
  {"name": "{Амбар}", "position": [1, 2, 3]}]})";

class Payment : public SceneTest {
 protected:
  Payment() {
    load(kScene);
    engine.startScene();
  }
  Scene& scene() { return *engine.scene(); }
  ResourcesController& ledger() { return *findLedger(scene()); }
  std::string rubies() { return scene().findPath("HUD/Rybi")->getComponent<Text>()->text; }
  Vector3 notice() { return scene().findPath("Notice")->transform().localScale(); }
  ObjectRef buy(const std::string& name) {
    GameObject& bought = scene().instantiate(*scene().findTemplate(name));
    bought.setName(name + "[1234567]");
    return &bought;
  }
};

TEST_F(Payment, ExactlyEnoughRubiesPayAndLeaveZero) {
  const ObjectRef fountain = buy("{Фонтан}");
  frames(1);
  EXPECT_EQ(rubies(), "0");
  EXPECT_TRUE(fountain);
  EXPECT_EQ(fountain->getComponent<PayObject>(), nullptr);  // it ran once, and is gone
  frames(1);
  EXPECT_EQ(rubies(), "0");
  EXPECT_EQ(notice(), Vector3(0));
}

TEST_F(Payment, TooFewRubiesRemoveTheObjectAndShowTheNotice) {
  scene().findPath("HUD/Rybi")->getComponent<Text>()->text = "4";
  const ObjectRef fountain = buy("{Фонтан}");
  frames(1);
  EXPECT_FALSE(fountain);
  EXPECT_EQ(rubies(), "4");
  EXPECT_EQ(notice(), Vector3(2));
}

TEST_F(Payment, WithPayOffTheObjectStaysAndNothingIsCharged) {
  ledger().pay = false;
  scene().findPath("HUD/Rybi")->getComponent<Text>()->text = "1";
  const ObjectRef fountain = buy("{Фонтан}");
  frames(2);
  EXPECT_TRUE(fountain);
  EXPECT_EQ(rubies(), "1");
  EXPECT_EQ(notice(), Vector3(0));
}

TEST_F(Payment, AStagedObjectIsHandedToTheLedgerUntilTheLayoutTakesIt) {
  const ObjectRef bench = buy("{Скамья}");
  frames(1);
  EXPECT_EQ(rubies(), "3");
  EXPECT_EQ(ledger().name, "{Скамья}[1234567]");
  EXPECT_EQ(ledger().position, Vector3(4, 0, 4));
  bench->transform().setPosition({6, 0, 2});
  frames(1);
  EXPECT_EQ(ledger().position, Vector3(6, 0, 2));
  ledger().clear = true;  // the layout has appended it
  frames(2);
  EXPECT_FALSE(ledger().clear);
  EXPECT_EQ(ledger().name, "");  // a second append adds nothing
  EXPECT_EQ(bench->getComponent<SetData>(), nullptr);
  EXPECT_EQ(bench->getComponent<PayObject>(), nullptr);
  // Recorded, it is the player's: going now gives nothing back and leaves the ledger alone.
  ledger().name = "something else staged";
  scene().destroy(*bench);
  frames(1);
  EXPECT_EQ(rubies(), "3");
  EXPECT_EQ(ledger().name, "something else staged");
}

// Else a later append would put an object the player gave up, or never paid for, into the
// layout, and it would come back free at the next start.
TEST_F(Payment, AnObjectGoneWhileStagedLeavesNothingStagedAndItsRubiesComeBack) {
  const ObjectRef bench = buy("{Скамья}");
  frames(2);
  EXPECT_EQ(rubies(), "3");
  scene().destroy(*bench);  // given up before the layout took it
  frames(1);
  EXPECT_EQ(ledger().name, "");
  EXPECT_EQ(rubies(), "5");

  scene().findPath("HUD/Rybi")->getComponent<Text>()->text = "1";
  const ObjectRef unpaid = buy("{Скамья}");
  frames(1);
  EXPECT_FALSE(unpaid);
  EXPECT_EQ(ledger().name, "");
  EXPECT_EQ(rubies(), "1");
}

TEST_F(Payment, ABuildingIsClonedAtTheBuildingSpotKeepingItsHeight) {
  GameObject& original = *scene().findTemplate("{Амбар}");
  scene().findPath("Buying")->getComponent<BuildingPurchase>()->SetBuild(&original);
  const GameObject* clone = scene().find("{Амбар}(Clone)");
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->transform().parent(), scene().findPath("Placed"));
  EXPECT_EQ(clone->transform().position(), Vector3(-50, 2, -80));
}

}  // namespace
}  // namespace farm::testing
