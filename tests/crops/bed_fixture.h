#pragma once
// A small field of crop beds seen from straight above, with its own save folder (the phone
// layout: every file in one folder).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "crops/harvest.h"
#include "field/garden.h"
#include "platform/camera.h"
#include "platform/ui/text.h"
#include "tests/support/save_folder.h"

namespace farm::testing {

// The bed [4711] lies at the origin, the bed [4712] at (4, 0, 0) and a box at (-4, 0, 0). Two
// labels count carrots; the plant templates are children of "Plants".
inline constexpr const char* kBeds = R"({
  "name": "beds",
  "objects": [
    {"name": "Eye", "tag": "MainCamera", "position": [0, 10, 0], "rotation": [90, 0, 0],
     "components": {"Camera": {"orthographic": true, "orthographicSize": 5}}},
    {"name": "HUD", "children": [
      {"name": "Морковь", "components": {"Text": {"text": "3"}}},
      {"name": "Пшеница", "components": {"Text": {"text": "0"}}}]},
    {"name": "Store", "children": [{"name": "Морковь", "components": {"Text": {"text": "10"}}}]},
    {"name": "Ledger", "tag": "resourcesController", "components": {"ResourcesController": {
      "resourcesTextList": ["HUD/Морковь", "HUD/Пшеница", "Store/Морковь"]}}},
    {"name": "Field", "tag": "Plant", "components": {"Garden": {
      "plants": ["template:Plants/Морковь", "template:Plants/Пшеница"]}}},
    {"name": "Готово", "tag": "Move"},
    {"name": "=moving=Грядка{Грядка}[4711]", "from": "Bed"},
    {"name": "=moving=Грядка{Грядка}[4712]", "from": "Bed", "position": [4, 0, 0]},
    {"name": "Box", "position": [-4, 0, 0], "components": {"Collider": {}}}
  ],
  "templates": [
    {"name": "Bed", "components": {
      "Collider": {"size": [2, 0.2, 2], "isTrigger": true},
      "Harvest": {"localScale": [0.05, 0.05, 0.05]}}},
    {"name": "Plants", "children": [
      {"name": "Морковь", "position": [0, 0.1, 0]},
      {"name": "Пшеница", "position": [0, 0.1, 0]}]}
  ]
})";

inline constexpr const char* kBed = "=moving=Грядка{Грядка}[4711]";
inline constexpr std::int64_t kNow = 1798070400;  // 2026-12-24 00:00 UTC

class BedTest : public SaveFolderTest {
 protected:
  BedTest() : SaveFolderTest("beds") { engine.clock.setUnix(kNow); }

  // Loads the scene and runs its first frame.
  void start(const std::string& scene = kBeds, double frameSeconds = 0.02) {
    load(scene);
    engine.input.movePointer({0, 0});  // over nothing
    frames(1, frameSeconds);
  }
  // The game closes as a player closes it, or is killed, and starts again from the files.
  void restart(bool clean) {
    if (clean) engine.quit();
    engine.setScene(nullptr);
    engine.clock.restart();
    start();
  }

  GameObject& object(std::string_view path) { return *engine.scene()->findPath(path); }
  Harvest& bed(std::string_view name = kBed) { return *object(name).getComponent<Harvest>(); }
  Garden& garden() { return *findGarden(*engine.scene()); }
  std::string text(std::string_view label) { return object(label).getComponent<Text>()->text; }
  void pointAt(Vector3 world) {
    engine.input.movePointer(Vector2(engine.mainCamera()->worldToScreenPoint(world)));
  }
  void pointAtBed() { pointAt({0, 0, 0}); }
  // Drags a seed onto the bed for one frame and lets go of it.
  void plant(const std::string& seed = "Морковь") {
    garden().selectedPlant = seed;
    pointAtBed();
    frames(1);
    garden().selectedPlant.clear();
  }

  std::string bedFile(std::string_view id = "4711") {
    return dir + "/" + std::string(id) + ".json";
  }
  // The file on disk, once the writer has written what it was handed.
  std::string read(const std::string& path) {
    engine.files.drain();
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Another program changes the file, behind the game's back.
  void write(const std::string& path, const std::string& text) {
    engine.files.drain();
    std::ofstream(path, std::ios::binary) << text;
  }
  void remove(const std::string& path) {
    engine.files.drain();
    std::filesystem::remove_all(path);
  }
  bool logged(std::string_view line) const { return log->contains(line); }
  int loggedStartingWith(std::string_view start) const {
    int n = 0;
    for (const std::string& line : log->lines) n += line.starts_with(start);
    return n;
  }
};

}  // namespace farm::testing
