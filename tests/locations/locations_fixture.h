#pragma once
// A small field with two locations' worth of panel: the ledger (rubies and carrots, saved by
// Resources), the field controller, and the location panel with its labels, its three state
// objects, the scenery parent and the icon row at x = 400.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "field/garden.h"
#include "locations/locations.h"
#include "state/game_paths.h"
#include "state/resources_controller.h"
#include "tests/support/save_folder.h"

namespace farm::testing {

inline constexpr const char* kMine = "Шахта↑Шахта↑@exp5;@[mine]";
inline constexpr const char* kForest = "Лес↑Лес↑[forest]";
inline constexpr std::int64_t kT = 1798070400;

inline constexpr const char* kLocationsScene = R"({"name": "locations", "objects": [
  {"name": "HUD", "children": [
    {"name": "Rybi", "components": {"Text": {"text": "100"}}},
    {"name": "Морковь", "components": {"Text": {"text": "0"}}}]},
  {"name": "Ledger", "tag": "resourcesController", "components": {
    "ResourcesController": {"resourcesTextList": ["HUD/Rybi", "HUD/Морковь"]}, "Resources": {}}},
  {"name": "Garden", "tag": "Plant", "components": {"Garden": {}}},
  {"name": "Panel", "position": [500, 300, 0], "components": {"Locations": {
    "numberOfSlotsText": "Panel/Slots", "emptySlotsText": "Panel/Free",
    "countRubyText": "Panel/Price", "levelText": "Panel/Level", "endUI": "Panel/Time/End",
    "restUI": "Panel/Rest", "nullUI": "Panel/Null", "timeUI": "Panel/Time",
    "harvestUI": "Panel/Harvest",
    "harvestUIListImage": ["template:Морковь", "template:Rybi"],
    "productionList": ["template:Шахта", "template:Лес"],
    "wrap": "Panel/Wrap", "insertIntoUI": "Panel/Row", "resources": "Ledger"}},
   "children": [
    {"name": "Slots", "components": {"Text": {}}},
    {"name": "Free", "components": {"Text": {}}},
    {"name": "Price", "components": {"Text": {}}},
    {"name": "Level", "components": {"Text": {}}},
    {"name": "Rest", "components": {"Text": {}}},
    {"name": "Null", "active": false},
    {"name": "Time", "active": false, "children": [{"name": "End", "components": {"Text": {}}}]},
    {"name": "Harvest", "active": false},
    {"name": "Wrap"},
    {"name": "Row", "position": [-100, 0, 0]}]}
 ],
 "templates": [
  {"name": "Морковь", "components": {"UIElement": {"size": [56, 56]}}},
  {"name": "Rybi", "components": {"UIElement": {"size": [56, 56]}}},
  {"name": "Шахта"},
  {"name": "Лес"}
 ]})";

class LocationsTest : public SaveFolderTest {
 protected:
  LocationsTest() : SaveFolderTest("locations") { engine.clock.setUnix(kT); }

  void start() { loadAndStart(kLocationsScene); }
  void restartKilled() {
    engine.setScene(nullptr);
    engine.clock.restart();
    start();
  }

  Scene& scene() { return *engine.scene(); }
  Locations& panel() { return *scene().findPath("Panel")->getComponent<Locations>(); }
  Garden& garden() { return *findGarden(scene()); }
  GameObject& object(const std::string& path) { return *scene().findPath(path); }
  std::string text(const std::string& path) { return object(path).getComponent<Text>()->text; }
  bool shown(const std::string& path) { return object(path).activeSelf(); }
  std::string counts() { return findLedger(scene())->countsText(); }
  // The panel's slots, free slots, price and level, as its labels show them.
  std::string labels() {
    return text("Panel/Slots") + "/" + text("Panel/Free") + "/" + text("Panel/Price") + "/" +
           text("Panel/Level");
  }

  // A tap on the location, as the field controller opens it, and the panel's next frame.
  void open(const std::string& location) {
    garden().locationName = location;
    panel().SetCheckData(false);
    frames(1);
  }
  void queue(const std::string& option, int times = 1) {
    for (int i = 0; i < times; ++i) panel().SetData(option);
    frames(1);
  }
  Locations::LocationsData data(const std::string& id) {
    Locations::LocationsData read;
    std::string error;
    EXPECT_TRUE(fromJsonText(file(id), read, error)) << error;
    return read;
  }
  std::vector<std::int64_t> endTimes(const std::string& id) {
    std::vector<std::int64_t> ends;
    for (const Locations::LocationsItem& item : data(id).items) ends.push_back(item.endTime);
    return ends;
  }

  // Files as another program sees and changes them.
  // The file on disk once the saves asked for so far are written.
  std::string file(const std::string& id) {
    engine.files.drain();
    return onDisk(dir + "/" + id + ".json");
  }
  void put(const std::string& id, const std::string& text) const {
    std::ofstream(dir + "/" + id + ".json", std::ios::binary) << text;
  }
  static std::string onDisk(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "(missing)";
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  bool logged(std::string_view part) const {
    return std::ranges::any_of(
        log->lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }
};

}  // namespace farm::testing
