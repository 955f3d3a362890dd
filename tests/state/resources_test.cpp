// The resource ledger in a small scene: loading, the periodic save, pay requests and the mends
// for bad files, bad requests, bad label texts and counts past the limits.
#include "state/resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "state/game_paths.h"
#include "state/json_helper.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"

namespace farm {
namespace {

namespace fs = std::filesystem;

// Logged by a save that runs, whether or not the file is then rewritten, so counting these lines
// counts the saves.
constexpr const char* kSaveLine = "---------------------Save----------------------------";
constexpr const char* kTakeRubies = R"({"name":"Rybi","count":-30})";

struct Label {
  std::string name, text;
};

// A ledger object and one label per entry, each under its own parent so that labels may share a
// name.
std::string ledgerScene(const std::vector<Label>& labels, const Json& resources) {
  // Labels are listed by path: money and Rybi become "Panel0/money" and "Panel1/Rybi". The order
  // of the entries is the order in which the tests expect the texts and the saved records.
  Json objects = Json::array(), list = Json::array();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const std::string parent = "Panel" + std::to_string(i);
    objects.push_back(
        {{"name", parent},
         {"children",
          {{{"name", labels[i].name}, {"components", {{"Text", {{"text", labels[i].text}}}}}}}}});
    list.push_back(parent + "/" + labels[i].name);
  }
  objects.push_back(
      {{"name", "Ledger"},
       {"tag", "resourcesController"},
       {"components",
        {{"ResourcesController", {{"resourcesTextList", list}}}, {"Resources", resources}}}});
  return Json{{"name", "ledger"}, {"objects", objects}}.dump();
}

// start() builds and loads a scene from the labels and remembers them, so that restartKilled() can
// load the same one again. ledger() and resources() look in the current scene at each call, so
// they still work after a restart, while references taken earlier do not.
class LedgerTest : public testing::SaveFolderTest {
 protected:
  LedgerTest() : SaveFolderTest("ledger") {}

  void start(std::vector<Label> labels, Json resources = Json::object()) {
    labels_ = std::move(labels);
    loadAndStart(ledgerScene(labels_, resources));
  }
  // Drops the scene without quit(), which would save once more. The labels begin with their first
  // texts again, so a different count after the restart must have come from the file.
  void restartKilled() {
    engine.setScene(nullptr);
    engine.clock.restart();
    start(labels_);
  }
  ResourcesController& ledger() { return *findLedger(*engine.scene()); }
  Resources& resources() {
    return *engine.scene()->findWithTag(kLedgerTag)->getComponent<Resources>();
  }
  Text& label(std::size_t i) { return *ledger().resourcesTextList.at(i); }
  std::vector<std::string> texts() {
    std::vector<std::string> all;
    for (Text* text : ledger().labels()) all.push_back(text->text);
    return all;
  }
  std::string path() { return gameFilePath(engine, GameFile::Resources); }
  std::string file() { return engine.files.readText(path()).value_or("(missing)"); }
  void writeFile(std::string_view text) { engine.files.writeText(path(), text); }
  // The saved records as "name count level".
  std::vector<std::string> saved() {
    std::string error;
    const auto records = JsonHelper<Resources::Player>::FromJson(file(), error);
    EXPECT_TRUE(records) << error;
    std::vector<std::string> lines;
    for (const auto& r : records.value_or(std::vector<Resources::Player>{}))
      lines.push_back(r.name + " " + std::to_string(r.count) + " " + std::to_string(r.level));
    return lines;
  }
  long logged(std::string_view line) { return std::ranges::count(log->lines, line); }
  bool loggedStart(std::string_view start) {
    return std::ranges::any_of(log->lines,
                               [&](const std::string& l) { return l.starts_with(start); });
  }

 private:
  std::vector<Label> labels_;
};

TEST_F(LedgerTest, AMissingFileIsMadeAndTheLabelsAreSavedAtOnce) {
  start({{"money", "100"}, {"Rybi", "5"}});
  EXPECT_EQ(logged("нет файла"), 1);
  // This save belongs to the start and does not wait for the ten-second period. New records get
  // level 1.
  EXPECT_EQ(logged(kSaveLine), 1);
  EXPECT_EQ(saved(), (std::vector<std::string>{"money 100 1", "Rybi 5 1"}));
  EXPECT_EQ(texts(), (std::vector<std::string>{"100", "5"}));
  EXPECT_EQ(resources().path, path());
}

TEST_F(LedgerTest, TheFieldsOfTheSaveAreWorkingStateSetAtStart) {
  // The scene sets all four fields, but the start replaces path, data and resources; shop alone
  // keeps the object the scene gave it.
  start({{"Rybi", "5"}},
        {{"path", "elsewhere.json"}, {"data", "old"}, {"resources", "Panel0"}, {"shop", "Panel0"}});
  EXPECT_EQ(resources().path, path());
  EXPECT_EQ(resources().data, kEmptyRecordArray);
  EXPECT_EQ(resources().resources.get(), engine.scene()->find("Ledger"));
  EXPECT_EQ(resources().shop.get(), engine.scene()->find("Panel0"));
}

TEST_F(LedgerTest, TheDesktopKeepsTheLedgerInTheDataFolder) {
  folder.use(engine, PlatformKind::Desktop);
  start({{"Rybi", "5"}});
  engine.files.drain();
  EXPECT_TRUE(fs::is_regular_file(dir + "/data/Resources.json"));
  EXPECT_FALSE(fs::exists(dir + "/Resources.json"));
}

TEST_F(LedgerTest, LoadSetsEveryLabelOfARecordAndRecordsWithoutALabelVanish) {
  const std::string text = R"({"Items": [{"name": "Rybi", "count": 42, "level": 7},
                                          {"name": "gold", "count": 3, "level": 1},
                                          {"name": "money", "count": -15}]})";
  writeFile(text);
  start({{"money", "100"}, {"Rybi", "5"}, {"energy", "10"}, {"Rybi", "6"}});
  EXPECT_EQ(logged("есть файл"), 1);
  EXPECT_EQ(resources().data, text);
  // Rybi's 42 goes to both labels of that name, energy has no record and keeps 10, and gold has no
  // label, so the next save drops it. That save follows the order of the labels, not of the file,
  // and writes level 1 even where the file had 7.
  EXPECT_EQ(texts(), (std::vector<std::string>{"-15", "42", "10", "42"}));
  EXPECT_EQ(saved(),
            (std::vector<std::string>{"money -15 1", "Rybi 42 1", "energy 10 1", "Rybi 42 1"}));
}

TEST_F(LedgerTest, PayAppliesTheSlotsInOrderAndEmptiesThem) {
  start({{"Rybi", "100"}, {"money", "50"}});
  ledger().SetPayA(kTakeRubies);
  ledger().SetPayB(kTakeRubies);
  ledger().SetPayD(R"({"name":"money","count":-5})");
  log->lines.clear();
  // Slot C was not filled and is passed over without a log line. The others give 100 - 30 - 30 =
  // 40 and 50 - 5 = 45.
  resources().Pay();
  EXPECT_EQ(texts(), (std::vector<std::string>{"40", "45"}));
  EXPECT_EQ(log->lines,
            (std::vector<std::string>{kTakeRubies, "Rybi", "-30", kTakeRubies, "Rybi", "-30",
                                      R"({"name":"money","count":-5})", "money", "-5"}));
  for (const std::string* slot : {&ledger().PayA, &ledger().PayB, &ledger().PayC, &ledger().PayD})
    EXPECT_EQ(*slot, "");
}

TEST_F(LedgerTest, PayWithEmptySlotsAndRequestsForNoLabelChangeNothing) {
  start({{"Rybi", "100"}});
  log->lines.clear();
  resources().Pay();
  EXPECT_TRUE(log->lines.empty());
  resources().UpdateValue(R"({"name":"rybi","count":-30})");  // names are case-sensitive
  resources().UpdateValue(R"({"name":"Rybi"})");              // a missing count is 0
  EXPECT_EQ(texts(), std::vector<std::string>{"100"});
  EXPECT_EQ(logged("rybi"), 1);
  EXPECT_EQ(logged("0"), 1);
}

TEST_F(LedgerTest, CountsAreSavedEveryTenSecondsAndSurviveARestartEvenBelowZero) {
  start({{"Rybi", "5"}});
  ledger().SetPayA(kTakeRubies);
  resources().Pay();
  // A frame is 0.02 s, so 499 of them stop just short of ten seconds and the next one brings the
  // save. Until then the file keeps the 5 saved at the start, although the label already shows
  // -25.
  frames(499);  // 9.98 s
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi 5 1"});
  frames(1);
  EXPECT_EQ(logged(kSaveLine), 2);
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi -25 1"});
  restartKilled();
  EXPECT_EQ(texts(), std::vector<std::string>{"-25"});
}

TEST_F(LedgerTest, TheSavesLeaveTheFileAloneWhileTheCountsStandStill) {
  start({{"Rybi", "5"}});
  engine.files.drain();
  // A rewrite puts a new file in its place, which the second name no longer shares.
  const std::string other = dir + "/same-file";
  fs::create_hard_link(path(), other);
  // 28 s of frames: saves run at the start, at 10 s and at 20 s, hence three save lines with the
  // file untouched. The 500 frames further down reach 38 s and take in the save due at 30 s.
  frames(1400);
  EXPECT_EQ(logged(kSaveLine), 3);
  engine.files.drain();
  EXPECT_TRUE(fs::equivalent(path(), other));
  resources().UpdateValue(kTakeRubies);
  frames(500);
  engine.files.drain();
  EXPECT_FALSE(fs::equivalent(path(), other));
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi -25 1"});
}

TEST_F(LedgerTest, AFileSpoiltWhileTheGameRunsIsWrittenAnewFromTheCounts) {
  start({{"Rybi", "5"}});
  writeFile("{\"Items\":[");
  log->lines.clear();
  // The load at the start succeeded, so the counts in play are good and may replace the spoilt
  // text. The warning shows that a save looks at the file before it writes. A file that was
  // already bad at the start is treated the other way: nothing is saved over it.
  resources().Save();
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi 5 1"});
  EXPECT_TRUE(loggedStart("warning: " + path() + ": not valid JSON"));
}

TEST_F(LedgerTest, ClosingTheGameSavesOnceMore) {
  start({{"Rybi", "5"}});
  resources().UpdateValue(kTakeRubies);
  engine.quit();
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi -25 1"});
}

TEST_F(LedgerTest, AFileThatCannotBeReadIsLeftUntouchedAndNothingIsSaved) {
  const char* broken[] = {R"({"Items":[{"name":"Rybi","count":7})",
                          R"({"items":[{"name":"Rybi","count":7,"level":1}]})",
                          R"({"Items":[{"name":"Rybi","count":"7","level":1}]})",
                          R"({"Items":[{"name":"Rybi","count":1e400,"level":1}]})"};
  for (const char* text : broken) {
    engine.setScene(nullptr);
    log->lines.clear();
    writeFile(text);
    start({{"Rybi", "5"}});
    EXPECT_EQ(texts(), std::vector<std::string>{"5"}) << text;
    EXPECT_TRUE(loggedStart("warning: " + path() + ": ")) << text;
    resources().UpdateValue(kTakeRubies);
    // 1500 frames are 30 s, or three periods; Save() and quit() then try the other ways to save.
    // After a failed load none of them may write, or the label's -25 would replace records that
    // were not read.
    frames(1500);
    resources().Save();
    engine.quit();
    EXPECT_EQ(logged(kSaveLine), 0) << text;
    EXPECT_EQ(file(), text);
  }
}

TEST_F(LedgerTest, ABadPayRequestIsSkippedAndTheOtherSlotsStillApply) {
  start({{"Rybi", "100"}, {"money", "50"}});
  // Besides broken JSON: a count given as text, a list instead of a record, 3000000000 past the
  // 32-bit limit of 2147483647, 1e400 past the range of a double, and brackets nested 5000 deep.
  const std::string bad[] = {"not json",
                             R"({"name":"money","count":"lots"})",
                             "[1]",
                             R"({"name":"money","count":3000000000})",
                             R"({"name":"money","count":1e400})",
                             std::string(5000, '[') + std::string(5000, ']')};
  int rubies = 100, money = 50;
  for (const std::string& request : bad) {
    log->lines.clear();
    ledger().SetPayA(request);
    ledger().SetPayB(kTakeRubies);
    ledger().SetPayC(R"({"name":"money","count":-5,"note":"undeclared members are ignored"})");
    resources().Pay();
    EXPECT_TRUE(loggedStart("warning: pay request " + request + " is skipped: ")) << request;
    // An accepted request gets a log line of its own, as the slots B and C do here; a skipped one
    // appears just inside its warning.
    EXPECT_EQ(logged(request), 0) << request;
    // The bad request in slot A must not stop B and C, so the totals fall by 30 and 5 in each
    // round, to -80 and 20 after the sixth.
    rubies -= 30;
    money -= 5;
    EXPECT_EQ(texts(), (std::vector<std::string>{std::to_string(rubies), std::to_string(money)}));
  }
}

TEST_F(LedgerTest, ALabelWithoutACountIsLeftAloneAndDoesNotSpoilTheSave) {
  start({{"Rybi", "5"}, {"exp", "x"}});  // exp has never held a count
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi 5 1"});
  EXPECT_EQ(logged("warning: \"exp\" has no saved count to keep and is not saved"), 1);

  // From here the label's text is no number, so there is nothing to add to and no count to save.
  // Rybi falls back on the 5 in its saved record, whereas exp has no such record and is left out.
  label(0).text = "сорок";
  log->lines.clear();
  resources().UpdateValue(kTakeRubies);
  EXPECT_EQ(label(0).text, "сорок");
  EXPECT_EQ(logged("warning: label \"Rybi\" is left unchanged"), 1);
  resources().Save();
  EXPECT_EQ(logged("warning: \"Rybi\" keeps its saved count 5"), 1);
  EXPECT_EQ(saved(), std::vector<std::string>{"Rybi 5 1"});
}

TEST_F(LedgerTest, ACountPastTheLimitsStaysAtTheLimit) {
  start({{"Rybi", "2147483600"}, {"money", "-2147483600"}});
  resources().UpdateValue(R"({"name":"Rybi","count":100})");
  resources().UpdateValue(R"({"name":"money","count":-100})");
  // 2147483600 + 100 would be 2147483700, which is 53 past the largest 32-bit count; the negative
  // sum is 52 past the smallest. Both stop at the limit instead of wrapping round.
  EXPECT_EQ(texts(), (std::vector<std::string>{"2147483647", "-2147483648"}));
  EXPECT_TRUE(loggedStart("warning: label \"Rybi\": 2147483600 + 100 passes the limits"));
  resources().Save();
  EXPECT_EQ(saved(), (std::vector<std::string>{"Rybi 2147483647 1", "money -2147483648 1"}));
}

TEST_F(LedgerTest, ControlsReachTheOperationsByName) {
  start({{"Rybi", "100"}});
  GameObject* object = engine.scene()->find("Ledger");
  invoke({object, "ResourcesController", "SetPayC", std::string(kTakeRubies)});
  invoke({object, "ResourcesController", "SetStatusMoving", true});
  EXPECT_TRUE(ledger().moving);
  invoke({object, "ResourcesController", "SetStatusMovingSwitch", {}});
  EXPECT_FALSE(ledger().moving);
  EXPECT_EQ(ledger().PayC, kTakeRubies);
  invoke({object, "Resources", "Pay", {}});
  invoke({object, "Resources", "UpdateValue", std::string(R"({"name":"Rybi","count":1})")});
  EXPECT_EQ(label(0).text, "71");
  ledger().SetPayA(kTakeRubies);
  // Clear empties the waiting request without applying it, so the count stays at 100 - 30 + 1 =
  // 71.
  invoke({object, "ResourcesController", "Clear", {}});
  EXPECT_EQ(ledger().PayA, "");
  EXPECT_EQ(ledger().countsText(), "Rybi 71");
}

}  // namespace
}  // namespace farm
