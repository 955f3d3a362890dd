/*
 * Builds a field scene in a save folder of its own and gives the tests short ways to act on it and
 * to read the outcome. A test starts the scene, marks a producer as tapped through the garden's
 * fields, runs frames, and then reads the counts, the active objects, the saved file or the
 * warnings. Lookups go through the current scene on every call, so they need a started scene, and
 * a reference taken before a restart must not be used after it. Only what reached the disk carries
 * over a restart.
 */
#pragma once
// A small field for the exchange's tests: the ledger with four counts, the field controller, the
// exchange panel, and producers, some of them listed to stay away once used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "exchange/resource_click_exchange.h"
#include "exchange/scene_objects.h"
#include "field/garden.h"
#include "state/game_paths.h"
#include "state/json_helper.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"

namespace farm::testing {

// These names are spelled out again in kFieldScene, both as objects and in the used-up list, and
// lookups compare them whole, so a change here must be made there too. This one has nothing before
// its first @.
inline constexpr const char* kShrinking = "@exp10;Rybi5;destroy1@";
inline constexpr const char* kStump = "Пень@Rybi1;destroy1@";
// Two objects bear this name, one in each yard, so only their paths tell them apart.
inline constexpr const char* kStone = "Камень@money3;destroy1@";
inline constexpr const char* kMushroom = "Гриб@exp1;destroy1@";  // not listed
// Listed in the scene like the others, but without the destroy1 mark.
inline constexpr const char* kWell = "Колодец@exp1;money2;@";

inline constexpr const char* kFieldScene = R"({"name": "field", "objects": [
  {"name": "HUD", "children": [
    {"name": "money", "components": {"Text": {"text": "100"}}},
    {"name": "Rybi", "components": {"Text": {"text": "5"}}},
    {"name": "energy", "components": {"Text": {"text": "2"}}},
    {"name": "exp", "components": {"Text": {"text": "0"}}}]},
  {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
    "resourcesTextList": ["HUD/money", "HUD/Rybi", "HUD/energy", "HUD/exp"]}}},
  {"name": "Garden", "tag": "Plant",
   "components": {"Garden": {"exchangeOfAClickOnResources": "ExchangeOfAClickOnResources"}}},
  {"name": "ExchangeOfAClickOnResources", "position": [300, 200, 0],
   "components": {"UIElement": {"size": [120, 80]}}},
  {"name": "ClickExchange", "components": {"ResourceClickExchange": {}}},
  {"name": "@exp10;Rybi5;destroy1@", "components": {"ScaleDestroy": {}}},
  {"name": "Пень@Rybi1;destroy1@"},
  {"name": "Yard1", "children": [{"name": "Камень@money3;destroy1@"}]},
  {"name": "Yard2", "children": [{"name": "Камень@money3;destroy1@"}]},
  {"name": "Гриб@exp1;destroy1@"},
  {"name": "Колодец@exp1;money2;@"},
  {"name": "UsedUp", "components": {"SceneObjects": {"sceneObjects": [
    "@exp10;Rybi5;destroy1@", "Пень@Rybi1;destroy1@", "Yard1/Камень@money3;destroy1@",
    "Yard2/Камень@money3;destroy1@",
    "Колодец@exp1;money2;@"]}}}
]})";

class FieldTest : public SaveFolderTest {
 protected:
  FieldTest() : SaveFolderTest("exchange") {}

  void start(const std::string& text = kFieldScene) { loadAndStart(text); }
  void restart(const std::string& text = kFieldScene) {
    engine.setScene(nullptr);  // a killed game writes nothing more
    start(text);
  }

  Scene& scene() { return *engine.scene(); }
  Garden& garden() { return *findGarden(scene()); }
  ResourceClickExchange& exchange() {
    return *scene().findPath("ClickExchange")->getComponent<ResourceClickExchange>();
  }
  SceneObjects& usedUp() { return *scene().findPath("UsedUp")->getComponent<SceneObjects>(); }
  GameObject& panel() { return *scene().findPath("ExchangeOfAClickOnResources"); }
  // The tap on a producer, as the field controller keeps it.
  void tap(const std::string& producer) {
    // The name and the list parsed from it are set together so that they agree. No frame runs
    // here; the test has to run one for anything to follow.
    garden().exchangeName = producer;
    garden().resourceList = resourceList(producer);
  }
  std::string counts() { return findLedger(scene())->countsText(); }
  int active(const std::string& name) {
    const auto all = scene().allObjects();
    // Counts instead of finding one, since the two stones share a name. An object under an
    // inactive parent does not count.
    return int(std::ranges::count_if(
        all, [&](GameObject* o) { return o->name() == name && o->activeInHierarchy(); }));
  }
  std::string path() { return gameFilePath(engine, GameFile::SceneObjects); }
  // SceneObjects.json as the game writes it with these names.
  static std::string written(const std::vector<std::string>& names) {
    std::vector<SceneObjects::Player> records;
    // One record for each name in the order given; a repeated name is written twice.
    for (const std::string& name : names) records.push_back({name});
    return JsonHelper<SceneObjects::Player>::ToJson(records, true);
  }
  std::string file() { return engine.files.readText(path()).value_or("(missing)"); }
  long warnings() {
    // Counts from the start of the log, so warnings from before a restart are included.
    return std::ranges::count_if(log->lines,
                                 [](const std::string& l) { return l.starts_with("warning: "); });
  }
};

}  // namespace farm::testing
