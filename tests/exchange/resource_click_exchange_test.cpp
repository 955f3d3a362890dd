// The click exchange: the report, the counts, used-up producers and the panel, and lists that
// cannot be applied.
#include <functional>

#include "exchange/resource_production.h"
#include "tests/exchange/exchange_fixture.h"
#include "ui/scale_destroy.h"

namespace farm::testing {
namespace {

using Exchange = FieldTest;

// Notes the counts at the moment each report goes out.
class CountsAtReport : public LogSink {
 public:
  explicit CountsAtReport(std::function<std::string()> counts) : counts_(std::move(counts)) {}
  // Runs the callback while the line is being written, so the counts are those of that very
  // moment. Other log lines, such as warnings, take no sample.
  void write(std::string_view line) override {
    if (line.starts_with("report: ")) seen.push_back(counts_());
  }
  std::vector<std::string> seen;

 private:
  std::function<std::string()> counts_;
};

// Rubies go from 5 to 10 and experience from 0 to 10; destroy1 adds to no count but has the
// producer recorded and removed.
TEST_F(Exchange, ATypicalExchangeReportsAppliesUsesUpAndClosesThePanel) {
  start();
  tap(kShrinking);
  exchange().Exchange();
  ASSERT_EQ(engine.reports.events().size(), 1u);
  EXPECT_EQ(engine.reports.events()[0].name, "ResourceClickExchange");
  EXPECT_EQ(engine.reports.events()[0].params.dump(), R"({"exp10;Rybi5;destroy1":"Good"})");
  EXPECT_EQ(counts(), "money 100, Rybi 10, energy 2, exp 10");
  EXPECT_EQ(file(), written({kShrinking}));
  // The component's own text stays the empty list even though the file now has a record.
  EXPECT_EQ(exchange().data, "{\"Items\":[]}");
  EXPECT_EQ(garden().resourceList, "");
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_EQ(panel().transform().position(), Vector3(0, 3000, 0));
  // It shrinks away rather than vanishing.
  const ObjectRef producer = scene().find(kShrinking);
  EXPECT_TRUE(producer->getComponent<ScaleDestroy>()->destroy);
  frames(1);
  // The new name is why the reference is taken before this frame: a search for the old name would
  // no longer find the object while it shrinks.
  EXPECT_EQ(producer->name(), "Destroy");
  frames(15);
  EXPECT_FALSE(producer);
}

TEST_F(Exchange, TheReportGoesOutBeforeAnyCountChanges) {
  start();
  auto atReport = std::make_shared<CountsAtReport>([this] { return counts(); });
  engine.log.addSink(atReport);
  tap(kShrinking);
  exchange().Exchange();
  // One report, taken with the old counts. Were the list applied first, this would read Rybi 10
  // and exp 10.
  EXPECT_EQ(atReport->seen, std::vector<std::string>{"money 100, Rybi 5, energy 2, exp 0"});
  EXPECT_EQ(counts(), "money 100, Rybi 10, energy 2, exp 10");
}

// With no ScaleDestroy to play out, a single frame is enough for the producer to be gone.
TEST_F(Exchange, AProducerWithoutShrinkingGoesAtOnce) {
  start();
  tap(kStump);
  exchange().Exchange();
  EXPECT_EQ(counts(), "money 100, Rybi 6, energy 2, exp 0");
  EXPECT_EQ(file(), written({kStump}));
  frames(1);
  EXPECT_EQ(active(kStump), 0);
}

// The list is applied twice, once from the garden and once as an argument, since Exchange empties
// the garden's list. Energy goes 2, -1, -4 and is not stopped at zero.
TEST_F(Exchange, NegativeEnergyGoesBelowZeroWhileExperienceRises) {
  start();
  garden().resourceList = "energy-3;exp4;";
  exchange().Exchange();
  exchange().ExchangeClick("energy-3;exp4;");
  EXPECT_EQ(counts(), "money 100, Rybi 5, energy -4, exp 8");
}

// Without destroy the exchange still reports, pays and closes the panel; only the removal and the
// record are left out.
TEST_F(Exchange, AListWithoutDestroyLeavesTheProducerAndTheFile) {
  start();
  const std::string before = file();
  tap(kWell);
  exchange().Exchange();
  frames(1);
  EXPECT_EQ(counts(), "money 102, Rybi 5, energy 2, exp 1");
  EXPECT_EQ(active(kWell), 1);
  EXPECT_EQ(file(), before);
  EXPECT_EQ(engine.reports.events().size(), 1u);
  EXPECT_FALSE(panel().activeSelf());
}

// The bad entries are trailing letters, a missing number, a number one above the largest 32-bit
// int, and an unknown name. In the first three, exp10 comes earlier and is valid, yet exp stays 0:
// the whole list must be read before any count changes.
TEST_F(Exchange, AListThatCannotBeAppliedChangesNothingButIsReported) {
  const char* lists[] = {"exp10;Rybi5x;destroy1", "exp10;Rybi", "exp10;Rybi2147483648;destroy1",
                         "Rybik3;Rybi5;destroy1"};
  for (const char* list : lists) {
    SCOPED_TRACE(list);
    start();
    log->lines.clear();
    const std::string before = file();
    // Set by hand instead of by a tap, so that the producer is paired with the broken list rather
    // than the one in its own name.
    garden().exchangeName = kShrinking;
    garden().resourceList = list;
    exchange().Exchange();
    EXPECT_EQ(counts(), "money 100, Rybi 5, energy 2, exp 0");
    EXPECT_EQ(file(), before);
    EXPECT_FALSE(scene().find(kShrinking)->getComponent<ScaleDestroy>()->destroy);
    EXPECT_TRUE(panel().activeSelf());
    EXPECT_EQ(garden().resourceList, list);
    EXPECT_EQ(warnings(), 1);
    // The report goes first, then the one line naming the list.
    ASSERT_EQ(log->lines.size(), 2u);
    EXPECT_EQ(log->lines[0],
              "report: ResourceClickExchange {\"" + std::string(list) + "\":\"Good\"}");
    EXPECT_NE(log->lines[1].find("\"" + std::string(list) + "\""), std::string::npos);
    // Drops the scene and the reports, so the next list starts from fresh counts and an empty
    // report log.
    engine.setScene(nullptr);
    engine.reports.clear();
  }
}

// The file records names, not objects, so equal names must give two entries and not be merged. The
// frame after each exchange lets the first stone go before the second tap.
TEST_F(Exchange, TwoProducersOfOneNameAreRecordedTwice) {
  start();
  for (int i = 0; i < 2; ++i) {
    tap(kStone);
    exchange().Exchange();
    frames(1);
  }
  EXPECT_EQ(counts(), "money 106, Rybi 5, energy 2, exp 0");
  EXPECT_EQ(file(), R"({
    "Items": [
        {
            "name": "Камень@money3;destroy1@"
        },
        {
            "name": "Камень@money3;destroy1@"
        }
    ]
})");
  EXPECT_EQ(active(kStone), 0);
}

TEST_F(Exchange, UsedUpProducersStayAwayAfterARestartUnlessUnlisted) {
  start();
  for (const char* producer : {kShrinking, kStone, kMushroom}) {
    tap(producer);
    exchange().Exchange();
  }
  // Lets the shrinking producer finish before the restart.
  frames(20);
  restart();
  EXPECT_FALSE(scene().findPath(kShrinking)->activeSelf());
  // Only one stone was used, but the record holds just the name, so after a restart it keeps both
  // away.
  EXPECT_EQ(active(kStone), 0);  // both of that name
  EXPECT_EQ(active(kMushroom), 1);
  EXPECT_EQ(active(kStump), 1);
}

TEST_F(Exchange, AUsedUpProducerSavesTheCountsItGaveFirstSoAKillKeepsBoth) {
  std::string withSaves = kFieldScene;  // the ledger keeps its counts in Resources.json
  const std::string ledger = R"("components": {"ResourcesController": {)";
  // Puts a Resources component in front of the controller on the ledger. If the scene text stops
  // containing this exact fragment, replace throws instead of quietly testing without saves.
  withSaves.replace(withSaves.find(ledger), ledger.size(),
                    R"("components": {"Resources": {}, "ResourcesController": {)");
  start(withSaves);
  std::vector<std::string> writes;
  engine.files.beforeReplace = [&](const std::string& path, std::string_view) {
    writes.push_back(std::filesystem::path(path).filename().string());
  };
  tap(kShrinking);
  exchange().Exchange();  // long before the ledger's next save, 10 seconds on
  // The order matters: counts reach the disk before the producer's record. The other way round, a
  // kill between the two writes would lose the producer and what it gave. Each file's .prev is
  // written before the file itself.
  EXPECT_EQ(writes, (std::vector<std::string>{"Resources.json.prev", "Resources.json",
                                              "SceneObjects.json.prev", "SceneObjects.json"}));
  restart(withSaves);  // killed at once
  EXPECT_EQ(counts(), "money 100, Rybi 10, energy 2, exp 10");
  EXPECT_FALSE(scene().findPath(kShrinking)->activeSelf());
}

TEST_F(Exchange, AnUnreadableFileIsKeptAndTheProducerStillGoes) {
  start();
  // Broken only after the start, so it is the exchange that meets the unreadable file. It must not
  // replace it with a new list, yet the counts and the removal go ahead.
  engine.files.writeText(path(), "{\"Items\": [{\"name\": ");
  tap(kStump);
  exchange().Exchange();
  frames(1);
  EXPECT_EQ(file(), "{\"Items\": [{\"name\": ");
  EXPECT_EQ(counts(), "money 100, Rybi 6, energy 2, exp 0");
  EXPECT_EQ(active(kStump), 0);
  EXPECT_FALSE(panel().activeSelf());
}

// Applies the numbers of its argument and nothing else: 5 - 5 leaves 0 rubies, destroy1 has no
// effect, and the tapped producer's list stays in the garden with the panel open.
TEST_F(Exchange, ExchangeClickOnlyChangesCounts) {
  start();
  tap(kShrinking);
  exchange().ExchangeClick("Rybi-5;destroy1");
  EXPECT_EQ(counts(), "money 100, Rybi 0, energy 2, exp 0");
  EXPECT_TRUE(engine.reports.events().empty());
  EXPECT_TRUE(panel().activeSelf());
  EXPECT_EQ(garden().resourceList, "exp10;Rybi5;destroy1");
  EXPECT_FALSE(scene().find(kShrinking)->getComponent<ScaleDestroy>()->destroy);
}

// Exchange stops before its report and leaves a single warning.
TEST_F(Exchange, WithoutAFieldControllerNothingHappens) {
  start(R"({"objects": [{"name": "ClickExchange", "components": {"ResourceClickExchange": {}}}]})");
  exchange().Exchange();
  EXPECT_TRUE(engine.reports.events().empty());
  EXPECT_EQ(warnings(), 1);
}

TEST_F(Exchange, TheFileTextsAreFieldsOfTheirComponents) {
  start(R"({"objects": [
    {"name": "ClickExchange", "components": {"ResourceClickExchange": {"data": "a"}}},
    {"name": "Production", "components": {"ResourceProduction": {"data": "b"}}}]})");
  EXPECT_EQ(exchange().data, "a");
  EXPECT_EQ(scene().findPath("Production")->getComponent<ResourceProduction>()->data, "b");
}

TEST_F(Exchange, TheDesktopKeepsTheFileUnderStreamingLocations) {
  // Chosen before the start, because starting the scene already makes the file when it is missing.
  folder.use(engine, PlatformKind::Desktop);
  start();
  tap(kStump);
  exchange().Exchange();
  EXPECT_EQ(path(), dir + "/streaming/Locations/SceneObjects.json");
  EXPECT_NE(file().find(kStump), std::string::npos);
}

}  // namespace
}  // namespace farm::testing
