// Placing a building on the construction grid: the grid a choice lays, what blocks a placement,
// what a placement pays and records, the build that follows, and a build that goes on after a
// restart.
#include "construction/spawn_buildings.h"

#include <gtest/gtest.h>

#include <functional>

#include "construction/show_build_progress.h"
#include "field/layout_file.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_element.h"
#include "state/json_helper.h"
#include "state/name_markers.h"
#include "tests/construction/construction_fixture.h"

namespace farm::testing {
namespace {

using Site = SiteTest;

// A building is hidden by switching off the renderer on its walls child while the object stays
// active, so asking whether the object is active would not tell the two states apart.
bool shown(const GameObject& building) {
  return building.transform().findChild("walls")->getComponent<Renderer>()->enabled();
}

// No frame is stepped between the choice and the first checks, so the building is still at its
// template's position and the tile positions can be read around the origin.
TEST_F(Site, AChoiceClosesTheShopAndLaysAGridUnderTheHiddenBuilding) {
  start();
  choose();
  EXPECT_FALSE(scene().findPath("Shop")->activeSelf());
  EXPECT_FALSE(scene().findPath("ShopCamera")->activeSelf());
  ASSERT_NE(pending(), nullptr);
  EXPECT_EQ(pending()->name(), "{House}(Clone)");
  EXPECT_FALSE(shown(*pending()));
  EXPECT_EQ(site().buildingToPlace->currentBuilding.get(), house());
  // The footprint reaches x 2 and z 2, times the building's scale of 2: tiles from -2 to 2.
  ASSERT_EQ(site().activeTiles.size(), 25u);
  const GameObject* grid = site().activeTilesParent.get();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->name(), "PlacementGrid");
  EXPECT_EQ(grid->transform().parent(), pending());
  // The tiles are stored from the lowest corner to the highest, so front and back give the extent
  // of the grid: five steps of 1 along each side, 25 tiles.
  EXPECT_EQ(site().activeTiles.front()->transform().position(), Vector3(-2, 0.25f, -2));
  EXPECT_EQ(site().activeTiles.back()->transform().position(), Vector3(2, 0.25f, 2));
  // The grid hangs under a building scaled by 2, yet its tiles must keep the template's size in
  // the world. Inheriting the scale would make them 2 wide and overlap their neighbours.
  EXPECT_EQ(site().activeTiles.front()->transform().lossyScale(), Vector3(1, 1, 0.05f));
  // The grid goes where the building goes.
  pointAt(3, -4);
  EXPECT_NEAR(pending()->transform().position().x, 3, 1e-3);
  EXPECT_NEAR(pending()->transform().position().z, -4, 1e-3);
  // The first tile started at x -2, and the building moved to 3.
  EXPECT_NEAR(site().activeTiles.front()->transform().position().x, 1, 1e-3);
  EXPECT_EQ(colliding(), 0);  // the building's own volume under every tile does not count
}

// Moves the house template or rescales the tile template before the choice, then places the
// building on the rock. With the house at x -10 the footprint ends at -8, short of the positive
// side, so the grid object exists but holds no tiles.
TEST_F(Site, FootprintsAndStepsThatLayNoGrid) {
  const struct {
    const char* what;
    Vector3 housePosition;
    Vector3 tileScale;
    std::size_t tiles;
    bool grid;
    // A null pointer leaves the log unchecked for that case; it does not claim that nothing was
    // logged.
    const char* logged;
  } cases[] = {
      {"a footprint on the negative side", {-10, 0, 0}, {1, 1, 0.05f}, 0, true, nullptr},
      {"a step of 0",
       {0, 0, 0},
       {0, 1, 0.05f},
       0,
       false,
       "warning: the tile template's scale x and y step the grid and must be more than 0: no "
       "grid"},
      {"a negative step", {0, 0, 0}, {1, -1, 0.05f}, 0, false, nullptr},
      {"a footprint far too big", {1e6f, 0, 1e6f}, {1, 1, 0.05f}, 0, false, nullptr},
  };
  for (const auto& c : cases) {
    // Loads the scene again for each case, which undoes the template changes and the placement of
    // the case before.
    startAfresh();
    scene().findTemplate("{House}")->transform().setPosition(c.housePosition);
    scene().findTemplate("Tile")->transform().setLocalScale(c.tileScale);
    choose();
    EXPECT_EQ(site().activeTiles.size(), c.tiles) << c.what;
    // Tells a grid object without tiles from no grid object at all, which the tile count cannot
    // do.
    EXPECT_EQ(bool(site().activeTilesParent), c.grid) << c.what;
    EXPECT_TRUE(!c.logged || logged(c.logged)) << c.what;
    // Nothing under it can block it.
    pointAt(8, 0);
    press();
    EXPECT_EQ(pending(), nullptr) << c.what;
  }
}

TEST_F(Site, ABuildingWithoutVolumesStaysPendingWithoutAGrid) {
  start();
  // The collider is the only component the scene gives the template's root, so the first one is
  // the one to remove.
  scene().removeComponent(*scene().findTemplate("{House}")->components().front());
  frames(1);
  choose();
  EXPECT_TRUE(logged("error: Building has no colliders"));
  // The error does not undo the choice: the building is still there to be placed or cancelled.
  EXPECT_NE(pending(), nullptr);
  EXPECT_TRUE(site().activeTiles.empty());
}

// The tile is 0.9 wide and spans z 0.45 to 1.35, while the rock ends at 0.5 and the bush starts at
// 1, so both touch it. They are taken away one at a time, because a tile that cleared itself on
// the first exit would turn green with the rock still under it.
TEST_F(Site, ATileCollidesWhileAnyBlockingVolumeStillOverlapsIt) {
  start();
  choose();
  pointAt(8, 0.9f);  // the tile over (8, 0.9) touches the rock and the bush
  // Index 12 is the middle of 25 tiles laid 5 by 5, so this tile sits at the building's own
  // position.
  const ProductionTile& tile = *site().activeTiles[12];
  EXPECT_NEAR(tile.transform().position().z, 0.9f, 1e-3);
  EXPECT_TRUE(tile.colliding);
  EXPECT_EQ(tile.gameObject().getComponent<Renderer>()->tintColor, Color(1, 0, 0, 0.5f));
  scene().findPath("Bush")->transform().setPosition({30, 0.5f, 30});
  frames(1);
  EXPECT_TRUE(tile.colliding);  // the rock is still there
  scene().destroy(*scene().findPath("Rock"));
  frames(2);
  EXPECT_FALSE(tile.colliding);
  EXPECT_EQ(tile.gameObject().getComponent<Renderer>()->tintColor, Color(0, 1, 0, 0.5f));
  // The cloud is on layer 5 and the tile template lists only layer 0.
  pointAt(-8, 0);  // a cloud is not on the collision layers
  EXPECT_EQ(colliding(), 0);
}

// Follows one placement through everything it touches: 100 - 30 leaves 70 on the display and in
// the resources file, the grid goes, the layout and build files gain their records, and the
// building stays hidden behind a marker until its 5 seconds are over.
TEST_F(Site, APlacementPaysRecordsAndBuildsBehindTheMarker) {
  start();
  choose();
  pointAt(-3, -5);
  press();
  ASSERT_EQ(pending(), nullptr);
  EXPECT_EQ(money(), "70");
  EXPECT_NE(file(GameFile::Resources).find("\"count\": 70"), std::string::npos);
  EXPECT_FALSE(site().activeTilesParent);
  EXPECT_TRUE(site().activeTiles.empty());
  GameObject* building = nullptr;
  for (GameObject* object : scene().allObjects())
    if (templateKey(object->name()) == "House") building = object;
  ASSERT_NE(building, nullptr);
  const std::string name = building->name();
  // Compares byte lengths, so the id must have seven digits; the arrows take the same number of
  // bytes on both sides.
  EXPECT_EQ(name.size(), std::string("{House}[1234567]↑↑").size()) << name;
  // Builds the name again from the clone's name and the id read out of it, so the two helpers must
  // agree on the format.
  EXPECT_EQ(placedName("{House}(Clone)", std::stoi(objectId(name))), name);
  EXPECT_NE(file(GameFile::Save).find("\"name\": \"" + name + "\""), std::string::npos);
  EXPECT_NE(file(GameFile::Buildings).find("\"building\": \"House\""), std::string::npos);
  EXPECT_FALSE(shown(*building));
  const GameObject* marker = scene().find("Marker(Clone)");
  ASSERT_NE(marker, nullptr);
  EXPECT_NEAR(marker->transform().position().x, -3, 1e-3);
  // 240 frames of 0.02 seconds are 4.8, and with the frames of the press still under 5. The ten
  // frames below carry the build past its end.
  frames(240);
  EXPECT_FALSE(shown(*building));
  EXPECT_FALSE(logged("waited 5 seconds to build House"));
  frames(10);
  EXPECT_TRUE(logged("waited 5 seconds to build House"));
  EXPECT_TRUE(shown(*building));
  // The marker is given one frame more than the building to disappear.
  frames(1);
  EXPECT_EQ(scene().find("Marker(Clone)"), nullptr);
}

// Each case must leave the building pending and the layout file empty. The last two click open
// ground at (0, -4), so only the change made by prepare can stop them.
TEST_F(Site, WhatKeepsAClickFromPlacing) {
  const struct {
    const char* what;
    float x, z;
    std::function<void(Scene&)> prepare;
    const char* logged;
  } cases[] = {
      {"a tile over the rock", 8, 0.9f, [](Scene&) {}, nullptr},
      {"a button under the pointer", 0, -7.2f, [](Scene&) {}, nullptr},
      {"no event system", 0, -4,
       [](Scene& s) { s.findPath("UI")->getComponent<EventSystem>()->setEnabled(false); },
       "error: EventSystem not found"},
      {"too little money", 0, -4,
       [](Scene& s) { s.findPath("HUD/money")->getComponent<Text>()->text = "29"; },
       "not enough money to build House"},
  };
  for (const auto& c : cases) {
    startAfresh();
    // Runs before the choice, so the changed scene is in place for the choice as well as the
    // click.
    c.prepare(scene());
    choose();
    pointAt(c.x, c.z);
    press();
    EXPECT_NE(pending(), nullptr) << c.what;
    // An exact match: the file exists and holds an empty list, so nothing was recorded, not even
    // in part.
    EXPECT_EQ(file(GameFile::Save), "{\"Items\":[]}") << c.what;
    EXPECT_TRUE(!c.logged || logged(c.logged)) << c.what;
  }
}

// A quick click on a shop button can press and release within one frame: the click chooses the
// building before the frame steps, and the press must not place it as well.
TEST_F(Site, TheClickThatChoosesABuildingDoesNotPlaceIt) {
  start();
  GameObject& button = scene().createObject("Shop button");
  button.addComponent<UIElement>().size = {60, 60};
  // The button calls SpawnBuilding by name with the house as its argument, the same call that
  // choose makes directly.
  button.addComponent<Button>().onClick.calls.push_back(
      {scene().findPath("Construction"), "SpawnBuildings", "SpawnBuilding", house()});
  // This is the world point (5, -1.67). The tiles there end at x 7.45, short of the rock's side at
  // 7.5, so a colliding tile cannot be what holds the placement back.
  button.transform().setPosition({820, 300, 0});  // over the ground
  engine.input.movePointer({820, 300});
  engine.input.press(PointerButton::Primary);
  engine.input.release(PointerButton::Primary);
  // Press and release are both handed over before this single frame, which makes it a click within
  // one frame.
  frames(1);
  ASSERT_NE(pending(), nullptr);
  EXPECT_EQ(money(), "100");
  pointAt(-4, -4);
  press();
  EXPECT_EQ(pending(), nullptr);
}

// Clicks the same point as the button case above, with the button still there. Only the reference
// to the raycaster is cleared, so that reference is what makes a button block a placement.
TEST_F(Site, WithoutAUIRaycasterAClickOverAButtonPlaces) {
  start();
  site().uiRaycaster = {};
  choose();
  pointAt(0, -7.2f);
  press();
  EXPECT_EQ(pending(), nullptr);
}

TEST_F(Site, ThreeTouchesPlace) {
  start();
  choose();
  pointAt(0, -4);
  // No mouse button is pressed in this test; the touch count alone triggers the placement and its
  // payment.
  engine.input.setTouchCount(3);
  frames(1);
  EXPECT_EQ(pending(), nullptr);
  EXPECT_EQ(money(), "70");
}

// The pointer is at world x 17.5 and the ground ends at 12. With the primary button down in the
// same frame, the miss wins and the building stays; the secondary button alone then cancels at the
// same spot, without any payment.
TEST_F(Site, ASecondaryClickCancelsUnlessTheClickMissesTheGround) {
  start();
  choose();
  engine.input.movePointer({1270, 360});  // beyond the ground's edge
  engine.input.press(PointerButton::Primary);
  press(PointerButton::Secondary);
  engine.input.release(PointerButton::Primary);
  EXPECT_NE(pending(), nullptr);
  press(PointerButton::Secondary);  // a secondary click alone cancels wherever it is
  EXPECT_EQ(pending(), nullptr);
  EXPECT_EQ(money(), "100");
  EXPECT_TRUE(site().activeTiles.empty());
  EXPECT_FALSE(site().activeTilesParent);
}

// Else the next placement test reads the tiles gone with the building, and the next choice
// finds a grid and lays none of its own.
TEST_F(Site, AChoiceAfterACancelGetsAGridOfItsOwn) {
  start();
  choose();
  // Pressed by hand because the press helper steps a second frame, and the next choice has to come
  // right after the frame of the cancel.
  engine.input.press(PointerButton::Secondary);
  frames(1);
  choose();  // in the frame after the cancel
  EXPECT_EQ(site().activeTiles.size(), 25u);
  ASSERT_TRUE(site().activeTilesParent);
  // The new grid must hang under the new building and not be left over from the cancelled one.
  EXPECT_EQ(site().activeTilesParent->transform().parent(), pending());
  engine.input.release(PointerButton::Secondary);
  pointAt(0, -4);
  press();
  EXPECT_EQ(pending(), nullptr);
}

// A second choice while a building is pending closes the shop again but keeps the same building
// and its 25 tiles. Once that one is placed the next choice is free, and two placements leave 100
// - 30 - 30 = 40.
TEST_F(Site, OneBuildingPendsAtATimeButManyBuild) {
  start();
  choose();
  // Kept as an address so that the check below proves identity; a replacement clone would have the
  // same name.
  const GameObject* first = pending();
  scene().findPath("Shop")->setActive(true);
  choose();
  EXPECT_FALSE(scene().findPath("Shop")->activeSelf());
  EXPECT_EQ(pending(), first);
  EXPECT_EQ(site().activeTiles.size(), 25u);
  pointAt(-4, -4);
  press();
  choose();
  // Eight units from the first building. Each is 4 wide, so the tiles of the second do not touch
  // the first.
  pointAt(4, -4);
  press();
  EXPECT_EQ(money(), "40");
  int markers = 0;
  for (GameObject* object : scene().allObjects()) markers += object->name() == "Marker(Clone)";
  EXPECT_EQ(markers, 2);
}

// Only the saved files connect the two runs, so the end of the build has to be stored as a moment
// in unix time. A stored duration would start the 5 seconds over.
TEST_F(Site, ABuildUnfinishedAtARestartGoesOnTowardTheSameMoment) {
  start();
  choose();
  pointAt(0, -4);
  press();
  // The press helper steps two frames and the placement happens in the first, so one frame is
  // taken off again.
  const double placedAt = engine.clock.unixTime() - 0.02;  // in the frame of the press
  frames(100);                                             // two of the five seconds
  restart();
  // The first child under Placed is the building the layout file brought back.
  GameObject* building = scene().findPath("Placed")->transform().children().at(0);
  EXPECT_FALSE(shown(*building));
  const GameObject* marker = scene().find("Marker(Clone)");
  ASSERT_NE(marker, nullptr);
  const ShowBuildProgress& progress = *marker->getComponent<ShowBuildProgress>();
  // 100 frames of 0.02 seconds used up 2 of the 5 seconds, which leaves 3 and a fraction of 2 / 5
  // = 0.4.
  EXPECT_EQ(progress.secondsLeft(), 3);
  EXPECT_NEAR(progress.fraction(), 0.4, 0.05);
  while (!shown(*building) && engine.clock.unixTime() < placedAt + 7) frames(1);
  // The moment is kept in whole seconds, the nearest one.
  EXPECT_NEAR(engine.clock.unixTime(), placedAt + 5, 0.55);
  EXPECT_TRUE(logged("waited 5 seconds to build House"));
  // At the next start it stands built, and the file keeps no finished build.
  restart();
  EXPECT_TRUE(shown(*scene().findPath("Placed")->transform().children().at(0)));
  EXPECT_EQ(scene().find("Marker(Clone)"), nullptr);
  EXPECT_EQ(file(GameFile::Buildings), JsonHelper<SpawnBuildings::Player>::ToJson({}, true));
}

// Each record fails for a different reason, and none may stop the start or stay in the file. Both
// files are written before the scene starts, because the builds are picked up again at that point.
TEST_F(Site, BuildsThatEndedOrLostTheirBuildingOrDefinitionAreDropped) {
  const LayoutRecords layout = {{"{House}[1111111]↑↑", {-4, 0, -4}, kIdentityRotation},
                                {"{House}[2222222]↑↑", {4, 0, -4}, kIdentityRotation}};
  // Ten minutes ahead, so the first and third builds cannot be dropped for having ended. Taking
  // 1200 off puts the second ten minutes in the past.
  const std::int64_t later = engine.clock.unixSeconds() + 600;
  const std::vector<SpawnBuildings::Player> builds = {
      {"{House}[1111111]↑↑", "Progress", later},  // not a building's definition
      {"{House}[2222222]↑↑", "House", later - 1200},
      {"{House}[3333333]↑↑", "House", later}};  // no such building
  ASSERT_TRUE(engine.files.writeNow(gameFilePath(engine, GameFile::Save),
                                    JsonHelper<LayoutRecord>::ToJson(layout, true)));
  ASSERT_TRUE(engine.files.writeNow(gameFilePath(engine, GameFile::Buildings),
                                    JsonHelper<SpawnBuildings::Player>::ToJson(builds, true)));
  start();
  EXPECT_EQ(file(GameFile::Buildings), JsonHelper<SpawnBuildings::Player>::ToJson({}, true));
  EXPECT_EQ(scene().find("Marker(Clone)"), nullptr);
  // A building whose record is dropped must be visible, even the one whose end was still ahead;
  // with no build left to finish, nothing would show it later.
  for (const GameObject* building : scene().findPath("Placed")->transform().children())
    EXPECT_TRUE(shown(*building)) << building->name();
}

// Each case changes one piece of the scene that the other tests load without trouble, so the
// message can only come from that change. 32 and -1 are the first numbers outside the layer range
// at either end.
TEST_F(Site, TheLoaderRefusesANegativeCostAndALayerOutOfRange) {
  const struct {
    std::string from, to, message;
  } cases[] = {
      {R"("cost": 30)", R"("cost": -30)", "asset House.cost: must not be negative"},
      {R"("terrainLayer": [8])", R"("terrainLayer": [32])",
       "Construction: SpawnBuildings.terrainLayer: layers are numbered 0 to 31"},
      {R"("collisionLayers": [0])", R"("collisionLayers": [-1])",
       "template:Tile: ProductionTile.collisionLayers: layers are numbered 0 to 31"},
  };
  for (const auto& c : cases) {
    std::string text = kSiteScene;
    // The searched text must occur in the scene exactly as written; if it did not, replace would
    // throw out_of_range instead of testing an unchanged scene.
    text.replace(text.find(c.from), c.from.size(), c.to);
    EXPECT_EQ(loadSceneText(engine, text, "site.json").error, "site.json: " + c.message);
  }
}

}  // namespace
}  // namespace farm::testing
