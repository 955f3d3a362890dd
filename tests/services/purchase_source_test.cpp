// Crediting bought currency: the product table, the report before the credit, failures, and
// exactly one credit however the game is killed on the way.
#include "services/purchase_source.h"

#include <algorithm>
#include <fstream>

#include "tests/support/save_folder.h"

namespace farm::testing {
namespace {

// Runs purchases through the engine's store in a scene with two count labels, the resources that
// save them and a PurchaseSource that credits them. buy() takes a purchase from request to
// delivery, and restartKilled() brings the game back from the save folder alone, so what it shows
// afterwards was really on disk. Entries move from Pending to Done, and a purchase that cannot be
// credited yet stays Pending for a later start. The engine, with its report list, outlives the
// restarts.
constexpr const char* kShop = R"({"objects": [
  {"name": "Ledger", "tag": "resourcesController", "components": {
    "ResourcesController": {"resourcesTextList": ["HUD/money", "HUD/Rybi"]}, "Resources": {}}},
  {"name": "HUD", "children": [
    {"name": "money", "components": {"Text": {"text": "100"}}},
    {"name": "Rybi", "components": {"Text": {"text": "5"}}}]},
  {"name": "Store", "components": {
    "PurchaseSource": {"moneyText": "HUD/money", "rubiesText": "HUD/Rybi"}}}]})";

class Purchases : public SaveFolderTest {
 protected:
  Purchases() : SaveFolderTest("purchases") { loadAndStart(kShop); }

  // purchase() opens the request and buy() confirms it, where a test may call cancel() instead;
  // the frame lets the outcome be delivered.
  void buy(const std::string& product) {
    engine.store.purchase(product);
    engine.store.buy();
    frames(1);
  }
  // The game killed and started again from what is on disk.
  void restartKilled() {
    // The files are abandoned while the old scene still stands, so its end cannot add a save that
    // a killed game would not have made. The limit on writes is lifted before the new start, whose
    // own saves must reach the disk, and the last frame delivers purchases left pending.
    engine.files.abandon();
    engine.setScene(nullptr);
    engine.files.stopAfterWrites(std::nullopt);
    engine.clock.restart();
    folder.use(engine);
    loadAndStart(kShop);
    frames(1);
  }
  std::string text(const char* label) {
    return engine.scene()->findPath(label)->getComponent<Text>()->text;
  }
  std::string counts() { return text("HUD/money") + " " + text("HUD/Rybi"); }
  std::vector<std::string> reports() const {
    std::vector<std::string> seen;
    for (const ServiceEvent& e : engine.reports.events())
      seen.push_back(e.name + " " + e.params.dump());
    return seen;
  }
  std::vector<PurchaseEntry::State> states() const {
    std::vector<PurchaseEntry::State> seen;
    for (const PurchaseEntry& e : engine.store.entries()) seen.push_back(e.state);
    return seen;
  }
};

TEST_F(Purchases, EachProductCreditsItsCurrencyAndTheCountIsSavedAtOnce) {
  const struct {
    const char* product;
    const char* counts;
  } table[] = {
      {"rubies_100", "100 105"},      {"money_1000", "1100 105"},
      {"money_10000", "11100 105"},   {"money_30000", "41100 105"},
      {"money_60000", "101100 105"},  {"money_150000", "251100 105"},
      {"rubies_1000", "251100 1105"}, {"rubies_3000", "251100 4105"},
      {"rubies_100", "251100 4205"},  // again: credited again
  };
  // The rows build on each other from 100 money and 5 rubies: 100 rubies give 105, then 1000 money
  // give 1100. A row added or moved changes the expected counts of those after it.
  for (const auto& row : table) {
    buy(row.product);
    EXPECT_EQ(counts(), row.counts) << row.product;
    EXPECT_EQ(reports().back(), "Purchase {\"" + std::string(row.product) + "\":\"Good\"}");
  }
  EXPECT_EQ(states(), std::vector(std::size(table), PurchaseEntry::State::Done));
  restartKilled();  // before any periodic save
  EXPECT_EQ(counts(), "251100 4205");
}

// Notes the rubies shown and saved at the moment each report goes out.
class AtReport : public LogSink {
 public:
  // Keeps a reference to the label, so the sink must not be written to once that label's scene is
  // gone.
  AtReport(const Text& rubies, std::string file) : rubies_(rubies), file_(std::move(file)) {}
  void write(std::string_view line) override {
    if (!line.starts_with("report: ")) return;
    // Reads the file itself, not the engine's view of it, so only what has reached the disk by now
    // is seen. A missing file reads as empty text.
    std::ifstream in(file_);
    const std::string saved{std::istreambuf_iterator<char>(in), {}};
    // The comma after the 5 keeps a count such as 50 from matching. With 5 shown and 5 saved the
    // note is "5 saved 5"; a credit made too early would show 105.
    seen.push_back(rubies_.text +
                   (saved.find("\"count\": 5,") != std::string::npos ? " saved 5" : ""));
  }
  std::vector<std::string> seen;

 private:
  const Text& rubies_;
  std::string file_;
};

TEST_F(Purchases, TheReportGoesOutBeforeTheCredit) {
  auto atReport = std::make_shared<AtReport>(
      *engine.scene()->findPath("HUD/Rybi")->getComponent<Text>(), dir + "/Resources.json");
  engine.log.addSink(atReport);
  buy("rubies_100");
  EXPECT_EQ(atReport->seen, std::vector<std::string>{"5 saved 5"});
  EXPECT_EQ(text("HUD/Rybi"), "105");
}

TEST_F(Purchases, AnUnknownIdIsReportedCreditsNothingAndIsFinished) {
  buy("gems_5");
  EXPECT_EQ(counts(), "100 5");
  EXPECT_EQ(reports().back(), "Purchase {\"gems_5\":\"Good\"}");
  EXPECT_EQ(states(), std::vector{PurchaseEntry::State::Done});
  restartKilled();
  // The list still holds the report from before the restart, so a count of 1 means the finished
  // purchase was not delivered again.
  EXPECT_EQ(std::ranges::count(reports(), "Purchase {\"gems_5\":\"Good\"}"), 1);
}

TEST_F(Purchases, ACancelLogsOneLineAndChangesNothing) {
  engine.store.purchase("money_1000");
  engine.store.cancel();
  frames(1);
  EXPECT_EQ(
      std::ranges::count(log->lines, "Purchase of product money_1000 failed because UserCancelled"),
      1);
  EXPECT_EQ(counts(), "100 5");
  EXPECT_TRUE(engine.store.entries().empty());
  EXPECT_TRUE(engine.reports.events().empty());
}

TEST_F(Purchases, APurchaseWaitsWhileTheLabelHoldsNoCount) {
  engine.scene()->findPath("HUD/Rybi")->getComponent<Text>()->text = "много";
  buy("rubies_100");
  EXPECT_TRUE(log->contains(
      "Purchase of product rubies_100 stays pending: the label \"Rybi\" holds no count "
      "(\"много\")"));
  EXPECT_EQ(states(), std::vector{PurchaseEntry::State::Pending});
  // Other reports may have gone out, so only the last one is looked at; rfind from position 0
  // tests how it begins.
  EXPECT_TRUE(reports().empty() || reports().back().rfind("Purchase", 0) != 0);
  frames(5);
  EXPECT_EQ(std::ranges::count(log->lines,
                               "Purchase of product rubies_100 stays pending: the label \"Rybi\" "
                               "holds no count (\"много\")"),
            1);  // delivered once a start
  // The new scene's label holds a number again, so the waiting purchase is now credited: 5 + 100 =
  // 105.
  restartKilled();
  EXPECT_EQ(counts(), "100 105");
  EXPECT_EQ(states(), std::vector{PurchaseEntry::State::Done});
}

TEST_F(Purchases, APurchaseWaitsWhileTheCountsAreNotLoaded) {
  engine.setScene(nullptr);
  // Writes still under way are finished first, or one of them could replace the broken text put in
  // below.
  engine.files.drain();
  folder.use(engine);
  // Both files are broken, so the counts cannot be recovered from the previous save either.
  for (const char* file : {"/Resources.json", "/Resources.json.prev"})
    std::ofstream(dir + file) << "{broken";
  loadAndStart(kShop);
  buy("rubies_100");
  EXPECT_TRUE(log->contains(
      "Purchase of product rubies_100 stays pending: the counts have not been loaded"));
  EXPECT_EQ(text("HUD/Rybi"), "5");
}

// The writes from a buy on: the pending entry, the credited entry, the previous Resources.json
// kept beside it, Resources.json, the done entry.
TEST_F(Purchases, AKillAfterAnyWriteGivesExactlyOneCreditAtTheNextStart) {
  for (int writes = 0; writes <= 5; ++writes) {
    // A start without the purchase file forgets the last round's entry before the counts are
    // reset, so nothing left over can be credited to the fresh 100 and 5.
    std::filesystem::remove(dir + "/Purchases.json");
    restartKilled();
    std::filesystem::remove(dir + "/Resources.json");
    restartKilled();  // 100 money, 5 rubies, saved
    // Set after the restarts, which lift the limit, so the count begins with the purchase's own
    // writes.
    engine.files.stopAfterWrites(writes);
    buy("rubies_100");
    frames(600);  // the periodic saves, which reach the disk no more
    restartKilled();
    // With no write allowed the pending entry never reached the disk, so there is nothing to
    // credit. From one write on the entry is there, and the start must complete the credit or see
    // that it was made.
    EXPECT_EQ(counts(), writes == 0 ? "100 5" : "100 105") << "killed after " << writes;
    // A second start catches a credit that was given but not recorded as done: it would show 205.
    restartKilled();
    EXPECT_EQ(counts(), writes == 0 ? "100 5" : "100 105") << "killed after " << writes;
  }
}

}  // namespace
}  // namespace farm::testing
