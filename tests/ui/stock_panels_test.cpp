// The stock panels: the warehouse's labels copy the ledger's counts once a second, and the
// supplies' tiles take their places by count.
#include <algorithm>

#include "platform/ui/text.h"
#include "tests/support/scene_fixture.h"
#include "ui/sorting_supplies.h"
#include "ui/warehouse_load.h"

namespace farm::testing {
namespace {

// Three tiles in a row, each showing a count; a tile's second label decides.
std::string suppliesScene(const std::vector<std::string>& counts) {
  // Builds the scene text from the counts, one tile for each. "none" stands for a tile that has
  // the picture's label and no count at all.
  Json tiles = Json::array(), list = Json::array();
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const std::string name = "tile" + std::to_string(i);
    Json children = {{{"name", "Image"}, {"components", {{"Text", {{"text", "picture"}}}}}}};
    if (counts[i] != "none") {
      // A decoy ahead of the real count: if 77 were read instead, the tiles would tie and keep
      // their places.
      children.push_back({{"name", "old"}, {"components", {{"Text", {{"text", "77"}}}}}});
      children.push_back({{"name", "count"}, {"components", {{"Text", {{"text", counts[i]}}}}}});
    }
    // The tiles stand 100 apart in x, so x alone tells which place a tile has taken; y is 10
    // throughout.
    tiles.push_back(
        {{"name", name}, {"position", {100.0 * double(i), 10, 0}}, {"children", children}});
    list.push_back("Supplies/" + name);
  }
  return Json{{"objects",
               {{{"name", "Supplies"},
                 {"components", {{"SortingSupplies", {{"supplies", list}}}}},
                 {"children", tiles}}}}}
      .dump();
}

class Supplies : public SceneTest {
 protected:
  // "tileN at place P" for each tile shown, in the order of places, then the hidden ones.
  std::vector<std::string> places() {
    // The pairs sort by x first, which turns positions into an order of places. Hidden tiles are
    // listed too and marked, as they also have a place.
    std::vector<std::pair<float, std::string>> seen;
    for (GameObject* tile : engine.scene()->findPath("Supplies")->transform().children()) {
      const float x = tile->transform().position().x;
      seen.emplace_back(x, tile->name() + (tile->activeSelf() ? "" : " hidden"));
    }
    std::ranges::sort(seen);
    std::vector<std::string> names;
    for (const auto& [x, name] : seen) names.push_back(name);
    return names;
  }
};

// Counts of zero or less and tiles without a count are hidden, and they still move behind the
// shown ones: -4 ends up after 0. A leading plus is accepted, so "+3" comes before "2".
TEST_F(Supplies, TilesTakeThePlacesByCountLargestFirstAndTilesWithoutStockAreHidden) {
  const struct {
    std::vector<std::string> counts;
    std::vector<std::string> places;
  } table[] = {
      {{"5", "0", "12"}, {"tile2", "tile0", "tile1 hidden"}},
      {{"3", "7", "3"}, {"tile1", "tile0", "tile2"}},  // equal counts keep their order
      {{"-4", "0", "1"}, {"tile2", "tile1 hidden", "tile0 hidden"}},
      {{"none", "2", "+3"}, {"tile2", "tile1", "tile0 hidden"}},
  };
  for (const auto& row : table) {
    load(suppliesScene(row.counts));
    frames(1);
    EXPECT_EQ(places(), row.places) << ::testing::PrintToString(row.counts);
    // Sorting moves tiles along the row only; their height must stay.
    EXPECT_EQ(engine.scene()->findPath("Supplies/tile0")->transform().position().y, 10);
  }
}

// The counts 1, 2, 3 turn the row round on the first frame. Changing tile0 to 9 moves nothing by
// itself.
TEST_F(Supplies, TheyAreSortedOnTheFirstFrameAndThenOnlyWhenAsked) {
  Scene& scene = load(suppliesScene({"1", "2", "3"}));
  frames(1);
  EXPECT_EQ(places(), (std::vector<std::string>{"tile2", "tile1", "tile0"}));
  scene.findPath("Supplies/tile0/count")->getComponent<Text>()->text = "9";
  frames(3);
  EXPECT_EQ(places(), (std::vector<std::string>{"tile2", "tile1", "tile0"}));
  // Passing false marks the sorting as still to be done, so the next frame does it: 9, 3, 2 puts
  // tile0 first, then tile2, then tile1.
  scene.findPath("Supplies")->getComponent<SortingSupplies>()->SetCheck(false);
  frames(1);
  EXPECT_EQ(places(), (std::vector<std::string>{"tile0", "tile2", "tile1"}));
}

// One unreadable count stops the whole sorting before a tile moves, so the row is never half
// sorted.
TEST_F(Supplies, ACountThatCannotBeReadLeavesEveryTileWhereItWas) {
  Scene& scene = load(suppliesScene({"1", "много", "3"}));
  frames(2);
  EXPECT_EQ(places(), (std::vector<std::string>{"tile0", "tile1", "tile2"}));
  EXPECT_TRUE(log->contains(
      "error: SortingSupplies: \"tile1/count\" shows \"много\", not a count; the tiles stay "
      "where they were"));
  // The check counts as done although it failed; the tiles are not tried again until somebody
  // asks.
  EXPECT_TRUE(scene.findPath("Supplies")->getComponent<SortingSupplies>()->check);
}

// The panel's labels start as "?", so a copied text is easy to tell from one never touched. The
// ledger has no label for Морковь.
constexpr const char* kWarehouse = R"({"objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {
    "ResourcesController": {"resourcesTextList": ["HUD/money", "HUD/Rybi"]}}},
  {"name": "HUD", "children": [
    {"name": "money", "components": {"Text": {"text": "100"}}},
    {"name": "Rybi", "components": {"Text": {"text": "5"}}}]},
  {"name": "Warehouse", "components": {"WarehouseLoad": {
    "list": ["Warehouse/money", "Warehouse/Rybi", "Warehouse/Морковь"]}}, "children": [
    {"name": "money", "components": {"Text": {"text": "?"}}},
    {"name": "Rybi", "components": {"Text": {"text": "?"}}},
    {"name": "Морковь", "components": {"Text": {"text": "?"}}}]}]})";

class Warehouse : public SceneTest {
 protected:
  // Joins the three labels in a fixed order, each followed by a space, so the expected texts end
  // in one as well.
  std::string shown() {
    std::string texts;
    for (const char* name : {"money", "Rybi", "Морковь"})
      texts +=
          engine.scene()->findPath(std::string("Warehouse/") + name)->getComponent<Text>()->text +
          " ";
    return texts;
  }
  Text& ledger(const char* name) {
    return *engine.scene()->findPath(std::string("HUD/") + name)->getComponent<Text>();
  }
  // Counts a marker line in the log. A routine writes it once when it starts, not at each copy: in
  // the next test the labels are copied twice and the line appears once.
  int refreshes() const {
    return int(std::ranges::count(log->lines, "---------------------------------99"));
  }
};

// The first copy comes in frame 1 and the second a full second later, in frame 51. The change made
// in between stays unseen through frame 50.
TEST_F(Warehouse, LabelsCopyTheCountsOnceASecondAsTheyAreWritten) {
  load(kWarehouse);
  frames(1);
  EXPECT_EQ(shown(), "100 5 ? ");  // a label without a ledger label keeps its text
  ledger("Rybi").text = "много";
  frames(49);
  EXPECT_EQ(shown(), "100 5 ? ");
  frames(1);
  EXPECT_EQ(shown(), "100 много ? ");  // copied, not read
  EXPECT_EQ(refreshes(), 1);
}

// Opening the scene starts one routine and each SetStatus(false) another, next to those already
// running, hence three marker lines.
TEST_F(Warehouse, EachRequestStartsOneMoreRoutineAndClosingThePanelEndsThem) {
  Scene& scene = load(kWarehouse);
  auto& warehouse = *scene.findPath("Warehouse")->getComponent<WarehouseLoad>();
  frames(1);
  warehouse.SetStatus(false);
  frames(1);
  warehouse.SetStatus(false);
  frames(1);
  EXPECT_EQ(refreshes(), 3);
  // Deactivating the panel ends its routines for good. Sixty frames are 1.2 s, longer than the
  // wait between copies, so a surviving routine would have brought the 7 to the label, closed or
  // reopened.
  scene.findPath("Warehouse")->setActive(false);
  ledger("money").text = "7";
  frames(60);
  scene.findPath("Warehouse")->setActive(true);
  frames(60);
  EXPECT_EQ(shown(), "100 5 ? ");  // nothing runs until asked again
  warehouse.SetStatus(false);
  frames(1);
  EXPECT_EQ(shown(), "7 5 ? ");
}

// An inactive ledger is not found by its tag. The routine skips that copy but keeps running, so
// once the ledger is back the copy due a second later, in frame 51, succeeds without a new
// request.
TEST_F(Warehouse, WithoutALedgerARefreshIsSkippedAndSaysSo) {
  Scene& scene = load(kWarehouse);
  scene.findPath("Ledger")->setActive(false);
  frames(1);
  EXPECT_EQ(shown(), "? ? ? ");
  EXPECT_TRUE(log->contains(
      "warning: WarehouseLoad: no ledger tagged \"resourcesController\"; the panel's counts are "
      "not refreshed"));
  scene.findPath("Ledger")->setActive(true);
  frames(50);
  EXPECT_EQ(shown(), "100 5 ? ");
}

}  // namespace
}  // namespace farm::testing
