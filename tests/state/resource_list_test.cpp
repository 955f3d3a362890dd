// Applying a resource list to the ledger's labels: the entries found by name, all or nothing.
#include "state/resource_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/components.h"
#include "platform/engine.h"
#include "platform/scene_loader.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

// The labels money, Rybi, energy and exp, each under its own parent so that names may repeat.
class ResourceListTest : public ::testing::Test {
 protected:
  ResourceListTest() {
    registerAllTypes();
    engine.log.addSink(log);
  }
  ResourcesController& ledger(const std::vector<std::pair<std::string, std::string>>& labels) {
    Json objects = Json::array(), list = Json::array();
    for (std::size_t i = 0; i < labels.size(); ++i) {
      const auto& [name, text] = labels[i];
      const std::string parent = "P" + std::to_string(i);
      objects.push_back(
          {{"name", parent},
           {"children", {{{"name", name}, {"components", {{"Text", {{"text", text}}}}}}}}});
      list.push_back(parent + "/" + name);
    }
    objects.push_back({{"name", "Ledger"},
                       {"tag", "resourcesController"},
                       {"components", {{"ResourcesController", {{"resourcesTextList", list}}}}}});
    SceneLoad load = loadSceneText(engine, Json{{"objects", objects}}.dump(), "list.json");
    EXPECT_TRUE(load.scene) << load.error;
    engine.setScene(std::move(load.scene));
    return *findLedger(*engine.scene());
  }
  ResourcesController& standard() {
    return ledger({{"money", "100"}, {"Rybi", "5"}, {"energy", "10"}, {"exp", "0"}});
  }
  static std::vector<std::string> texts(const ResourcesController& ledger) {
    std::vector<std::string> all;
    for (Text* label : ledger.labels()) all.push_back(label->text);
    return all;
  }
  long warnings() {
    return std::ranges::count_if(log->lines,
                                 [](const std::string& l) { return l.starts_with("warning: "); });
  }

  Engine engine;
  std::shared_ptr<MemorySink> log = std::make_shared<MemorySink>();
};

struct Case {
  const char* list;
  bool applied;
  std::vector<std::string> texts;  // money, Rybi, energy, exp
};

const Case kCases[] = {
    {"exp10;Rybi5;destroy1", true, {"100", "10", "10", "10"}},
    {"energy-12;exp3;", true, {"100", "5", "-2", "3"}},  // energy may go below zero
    {"Rybi+2;money-100;", true, {"0", "7", "10", "0"}},
    {"exp10;Rybi5;exp1;", true, {"100", "10", "10", "10"}},  // the first entry of a name counts
    {"gold7;destroy1", true, {"100", "5", "10", "0"}},       // no label of that name
    {"", true, {"100", "5", "10", "0"}},
    // Nothing changes, not even the entries before the fault.
    {"exp10;Rybi5x;destroy1", false, {"100", "5", "10", "0"}},  // not a decimal integer
    {"exp10;Rybi", false, {"100", "5", "10", "0"}},             // no ";" after the name
    {"exp10;Rybi5", false, {"100", "5", "10", "0"}},
    {"exp10;Rybi2147483648;", false, {"100", "5", "10", "0"}},  // past the 32-bit range
    {"exp10;energy-2147483649;", false, {"100", "5", "10", "0"}},
    {"exp;Rybi5;", false, {"100", "5", "10", "0"}},     // "exp" takes ";Rybi5" as its amount
    {"Rybik3;Rybi5;", false, {"100", "5", "10", "0"}},  // a name inside another entry
};

TEST_F(ResourceListTest, AppliesEveryEntryOrNone) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.list);
    log->lines.clear();
    ResourcesController& counts = standard();
    EXPECT_EQ(applyResourceList(counts, c.list, engine.log), c.applied);
    EXPECT_EQ(texts(counts), c.texts);
    EXPECT_EQ(warnings(), c.applied ? 0 : 1);
    if (!c.applied) {
      EXPECT_NE(log->lines.back().find("\"" + std::string(c.list) + "\""), std::string::npos)
          << log->lines.back();
    }
  }
}

TEST_F(ResourceListTest, EveryLabelOfANameChanges) {
  ResourcesController& counts = ledger({{"Rybi", "1"}, {"exp", "0"}, {"Rybi", "2"}});
  EXPECT_TRUE(applyResourceList(counts, "Rybi5;", engine.log));
  EXPECT_EQ(texts(counts), (std::vector<std::string>{"6", "0", "7"}));
}

TEST_F(ResourceListTest, ALabelWithoutACountStopsOnlyTheListsThatNameIt) {
  ResourcesController& counts = ledger({{"exp", "0"}, {"Rybi", "lots"}});
  EXPECT_FALSE(applyResourceList(counts, "exp1;Rybi1;", engine.log));
  EXPECT_EQ(texts(counts), (std::vector<std::string>{"0", "lots"}));
  EXPECT_EQ(warnings(), 1);
  EXPECT_TRUE(applyResourceList(counts, "exp1;", engine.log));
  EXPECT_EQ(texts(counts), (std::vector<std::string>{"1", "lots"}));
}

TEST_F(ResourceListTest, SumsPastTheLimitsStayThereAndAreLogged) {
  ResourcesController& counts = ledger({{"Rybi", "2147483640"}, {"energy", "-2147483640"}});
  EXPECT_TRUE(applyResourceList(counts, "Rybi100;energy-100;", engine.log));
  EXPECT_EQ(texts(counts), (std::vector<std::string>{"2147483647", "-2147483648"}));
  EXPECT_EQ(warnings(), 2);
}

}  // namespace
}  // namespace farm
