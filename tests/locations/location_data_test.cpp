// A location's file and its upgrades: the new location's text, slots bought for the price the
// panel shows, the level, files kept apart by id, and files or labels that cannot be used.
#include <functional>

#include "tests/locations/locations_fixture.h"

namespace farm::testing {
namespace {

using LocationData = LocationsTest;

TEST_F(LocationData, AFirstOpeningWritesTheNewLocationTextAndShowsItsCounts) {
  start();
  open(kMine);
  EXPECT_EQ(file("mine"), kNewLocationText);
  EXPECT_EQ(panel().path, dir + "/mine.json");
  EXPECT_EQ(labels(), "2/2/90/1");
  EXPECT_TRUE(shown("Panel/Null"));
  ASSERT_EQ(object("Panel/Wrap").transform().children().size(), 1u);
  EXPECT_EQ(object("Panel/Wrap").transform().children()[0]->name(), "Шахта(Clone)");
  EXPECT_TRUE(logged("----------------------------------------------- ********************"));
}

TEST_F(LocationData, EachSlotCostsThePriceShownBeforeIt) {
  start();
  object("HUD/Rybi").getComponent<Text>()->text = "300";
  open(kMine);
  const struct {
    const char* shown;
    const char* rubies;
    const char* labelsAfter;
  } purchases[] = {
      {"90", "210", "3/3/120/1"},
      {"120", "90", "4/4/150/1"},
      {"150", "-60", "5/5/180/1"},  // the count is not tested first
  };
  for (const auto& p : purchases) {
    SCOPED_TRACE(p.shown);
    EXPECT_EQ(text("Panel/Price"), p.shown);
    panel().AddSlot();
    frames(1);
    EXPECT_EQ(text("HUD/Rybi"), p.rubies);
    EXPECT_EQ(labels(), p.labelsAfter);
  }
  const Locations::LocationsData bought = data("mine");
  EXPECT_EQ(bought.numberOfSlots, 5);
  EXPECT_EQ(bought.emptySlots, 5);
}

TEST_F(LocationData, RaisingTheLevelChangesNothingElse) {
  start();
  open(kMine);
  queue("↑600↑→Морковь→");
  const Locations::LocationsData before = data("mine");
  panel().AddLevel();
  frames(1);
  const Locations::LocationsData after = data("mine");
  EXPECT_EQ(after.level, 2);
  EXPECT_EQ(after.numberOfSlots, before.numberOfSlots);
  EXPECT_EQ(after.emptySlots, before.emptySlots);
  EXPECT_EQ(after.lastTime, before.lastTime);
  EXPECT_EQ(endTimes("mine"), std::vector<std::int64_t>{kT + 600});
  EXPECT_EQ(counts(), "Rybi 100, Морковь 0");
  EXPECT_EQ(text("Panel/Level"), "2");
}

TEST_F(LocationData, TwoIdsKeepTwoFilesAndOneIdIsShared) {
  start();
  open(kMine);
  panel().AddSlot();
  open(kForest);
  EXPECT_EQ(labels(), "2/2/90/1");
  EXPECT_EQ(file("forest"), kNewLocationText);
  open("Старая шахта↑Шахта↑[mine]");
  EXPECT_EQ(labels(), "3/3/120/1");
}

// A bought slot's rubies and a collected unit are in Resources.json as soon as the location's
// file holds what follows from them, so a game killed at once keeps both.
TEST_F(LocationData, ACountChangeReachesTheLedgersFileWithTheLocationsFile) {
  const struct {
    const char* what;
    std::function<void()> change;
    const char* counts;
  } cases[] = {
      {"a slot bought", [this] { panel().AddSlot(); }, "Rybi 10, Морковь 0"},
      {"an item collected",
       [this] {
         queue("↑0↑→Морковь→");
         panel().ResourceCollection();
       },
       "Rybi 100, Морковь 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine.files.drain();
    std::filesystem::remove_all(dir);
    folder.use(engine);
    start();
    open(kMine);
    c.change();
    restartKilled();
    EXPECT_EQ(counts(), c.counts);
  }
}

// A count that cannot be read stops the operation before the file or any count changes.
TEST_F(LocationData, ALabelThatIsNotACountChangesNothing) {
  const struct {
    const char* label;
    std::function<void(Locations&)> operation;
  } cases[] = {
      {"HUD/Rybi", [](Locations& l) { l.AddSlot(); }},
      {"HUD/Морковь", [](Locations& l) { l.ResourceCollection(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    start();
    open(kMine);
    queue("↑0↑→Морковь→");
    object(c.label).getComponent<Text>()->text = "много";
    const std::string before = file("mine"), shownBefore = labels();
    c.operation(panel());
    frames(1);
    EXPECT_EQ(file("mine"), before);
    EXPECT_EQ(labels(), shownBefore);
    EXPECT_EQ(text(c.label), "много");
    EXPECT_TRUE(logged("holds \"много\", which is not a count"));
  }
}

TEST_F(LocationData, AFileThatCannotBeParsedIsKeptAndNothingIsDoneOnIt) {
  for (const char* broken : {"", "{\"items\": [", "[]", "{\"numberOfSlots\": \"two\"}",
                             "{\"items\": [{\"name\": 5}]}", "{\"level\": 2147483648}"}) {
    SCOPED_TRACE(broken);
    start();
    open(kForest);
    queue("↑600↑→Морковь→", 8);  // another location's queue, on the panel until the mine opens
    put("mine", broken);
    log->lines.clear();
    open(kMine);
    EXPECT_TRUE(logged("warning: " + dir + "/mine.json: ")) << log->lines.back();
    EXPECT_EQ(labels(), "0/0/30/0");
    EXPECT_TRUE(object("Panel/Row").transform().children().empty());
    EXPECT_EQ(text("Panel/Rest"), "");
    for (const char* state : {"Panel/Null", "Panel/Time", "Panel/Harvest"})
      EXPECT_FALSE(shown(state)) << state;
    panel().SetData("↑30↑→Морковь→");
    panel().AddSlot();
    panel().AddLevel();
    panel().ResourceCollection();
    frames(1);
    EXPECT_EQ(file("mine"), broken);
    EXPECT_EQ(counts(), "Rybi 100, Морковь 0");
  }
}

}  // namespace
}  // namespace farm::testing
