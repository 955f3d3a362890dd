#pragma once
// A small building site seen from straight above: a world point (x, 0, z) is at the screen
// point (640 + 36 x, 360 + 36 z). The ground, 24 by 24, is on layer 8; a rock and a bush stand
// side by side on the default layer and a cloud on layer 5; a button lies below the middle of
// the screen; and the shop sells one house, 4 by 4, that builds in 5 seconds for 30 coins of the
// 100 held.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "construction/spawn_buildings.h"
#include "platform/ui/text.h"
#include "tests/support/save_folder.h"

namespace farm::testing {

inline constexpr const char* kSiteScene = R"({"name": "site", "objects": [
  {"name": "Camera", "tag": "MainCamera", "position": [0, 20, 0], "rotation": [90, 0, 0],
   "components": {"Camera": {"orthographic": true, "orthographicSize": 10}}},
  {"name": "Ground", "layer": 8, "components": {"Collider": {"size": [24, 0.02, 24]}}},
  {"name": "Rock", "position": [8, 0.5, 0], "components": {"Collider": {}}},
  {"name": "Bush", "position": [8, 0.5, 1.5], "components": {"Collider": {"isTrigger": true}}},
  {"name": "Cloud", "layer": 5, "position": [-8, 0.5, 0], "components": {"Collider": {}}},
  {"name": "HUD", "children": [{"name": "money", "components": {"Text": {"text": "100"}}}]},
  {"name": "Ledger", "tag": "resourcesController", "components": {
    "ResourcesController": {"resourcesTextList": ["HUD/money"]}, "Resources": {}}},
  {"name": "UI", "components": {"EventSystem": {}, "UIRaycaster": {"wholeScene": true}}},
  {"name": "Button", "position": [640, 100, 0], "components": {"UIElement": {"size": [60, 60]}}},
  {"name": "Shop", "tag": "Shop"},
  {"name": "ShopCamera", "tag": "ShopCamera"},
  {"name": "Placed"},
  {"name": "Layout", "components": {"LoadObjects": {"PrefabsParent": "Placed",
                                                    "all": ["template:{House}"]}}},
  {"name": "Construction", "components": {"SpawnBuildings": {
    "productionTile": "template:Tile", "terrainLayer": [8], "uiRaycaster": "UI",
    "underConstructionGO": "template:Marker", "buildingToPlace": "Progress"}}}],
 "templates": [
  {"name": "Tile", "layer": 2, "rotation": [90, 0, 0], "scale": [1, 1, 0.05], "components": {
    "Renderer": {}, "Collider": {"isTrigger": true, "size": [0.9, 0.9, 20]},
    "ProductionTile": {"collisionLayers": [0], "noCollisionColor": [0, 1, 0, 0.5],
                       "collisionColor": [1, 0, 0, 0.5]}}},
  {"name": "{House}", "scale": [2, 2, 2], "components": {
    "Collider": {"center": [0, 0.5, 0], "size": [2, 1, 2]}},
   "children": [{"name": "walls", "components": {"Renderer": {}}}]},
  {"name": "Marker", "components": {"ShowBuildProgress": {"buildingToPlace": "Progress"}}}],
 "assets": [
  {"name": "House", "type": "BuildingSO", "buildingPrefab": "template:{House}", "buildTime": 5,
   "cost": 30},
  {"name": "Progress", "type": "BuildProgressSO"}]})";

class SiteTest : public SaveFolderTest {
 protected:
  SiteTest() : SaveFolderTest("construction") {}

  Scene& start(const std::string& text = kSiteScene) {
    loadAndStart(text);
    frames(1);
    return *engine.scene();
  }
  // A first start on an empty save folder, for each case of a table.
  Scene& startAfresh() {
    engine.setScene(nullptr);
    engine.files.drain();  // what the last case handed over is written before the folder goes
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    folder.use(engine);
    return start();
  }
  void restart() {
    engine.setScene(nullptr);  // killed: nothing more is written
    engine.clock.restart();
    start();
  }
  Scene& scene() { return *engine.scene(); }
  SpawnBuildings& site() {
    return *scene().findPath("Construction")->getComponent<SpawnBuildings>();
  }
  const BuildingSO* house() { return static_cast<const BuildingSO*>(scene().findAsset("House")); }
  void choose() { site().SpawnBuilding(house()); }
  // Puts the pointer over the world point (x, 0, z) and lets a physics step follow it.
  void pointAt(float x, float z) {
    engine.input.movePointer({640 + 36 * x, 360 + 36 * z});
    frames(1);
  }
  void press(PointerButton button = PointerButton::Primary) {
    engine.input.press(button);
    frames(1);
    engine.input.release(button);
    frames(1);
  }
  std::string money() { return scene().findPath("HUD/money")->getComponent<Text>()->text; }
  GameObject* pending() { return site().currentSpawnedBuilding.get(); }
  int colliding() {
    int count = 0;
    for (const Ref<ProductionTile>& tile : site().activeTiles) count += tile && tile->colliding;
    return count;
  }
  std::string file(GameFile which) {
    return engine.files.readText(gameFilePath(engine, which)).value_or("(missing)");
  }
  bool logged(const std::string& line) {
    return std::ranges::find(log->lines, line) != log->lines.end();
  }
};

}  // namespace farm::testing
