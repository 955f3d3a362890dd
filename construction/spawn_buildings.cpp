/*
 * Carries a building from the choice in the shop to the finished object. SpawnBuilding() clones
 * the template, hides it and lays a grid of tiles; physicsStep() keeps it under the pointer, and
 * frameStep() places or cancels it. Placing charges the price, writes the records and shows a
 * marker until the BeginBuilding() routine turns the renderers back on. currentSpawnedBuilding,
 * chosen_ and the grid describe the one pending building and are cleared together. The first
 * frameStep() also takes up the builds left unfinished in the records file.
 */
#include "construction/spawn_buildings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "construction/placement_helpers.h"
#include "construction/show_build_progress.h"
#include "field/garden.h"
#include "field/instantiate.h"
#include "field/layout_file.h"
#include "platform/engine.h"
#include "state/counts.h"
#include "state/name_markers.h"
#include "state/record_file.h"
#include "state/resources.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

constexpr std::string_view kMoney = "money";
constexpr double kMostTiles = 10000;  // a footprint needing more lays no grid

// The volumes of the object and of its active descendants, in scene order.
void collectVolumes(const GameObject& object, std::vector<const Collider*>& found) {
  // An inactive object leaves out its whole subtree, as in ToggleRenderers().
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (const auto* volume = dynamic_cast<const Collider*>(component.get()))
      found.push_back(volume);
  for (const GameObject* child : object.transform().children()) collectVolumes(*child, found);
}

// The price in whole coins: a fraction of a coin is charged as a whole one.
std::int32_t price(const BuildingSO& building) {
  // A cost of 12.1 becomes 13. A cost beyond the 32-bit range is held at its maximum, because
  // converting a larger double would be undefined.
  const double coins = std::ceil(double(building.cost));
  return coins >= double(std::numeric_limits<std::int32_t>::max())
             ? std::numeric_limits<std::int32_t>::max()
             : std::int32_t(coins);
}

std::string shortest(float value) {
  char text[32];
  // Without a precision, to_chars writes the fewest digits that read back as the same float: 5.0f
  // gives "5".
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

GameObject* placedWithId(const Scene& scene, const std::string& id) {
  for (GameObject* object : scene.allObjects())
    if (objectId(object->name()) == id) return object;
  return nullptr;
}

const BuildingSO* definitionNamed(const Scene& scene, const std::string& name) {
  const DataAsset* asset = scene.findAsset(name);
  // The type name is compared before the static_cast, because an asset of another kind may bear
  // the same name.
  return asset && asset->type == BuildingSO::typeName ? static_cast<const BuildingSO*>(asset)
                                                      : nullptr;
}

}  // namespace

void SpawnBuildings::operations(Operations<SpawnBuildings>& o) {
  o("SpawnBuilding", &SpawnBuildings::SpawnBuilding);
}

void SpawnBuildings::visit(FieldVisitor& v) {
  v("productionTile", productionTile);
  v("terrainLayer", terrainLayer);
  v("uiRaycaster", uiRaycaster);
  v("underConstructionGO", underConstructionGO);
  v("buildingToPlace", buildingToPlace);
  v("currentSpawnedBuilding", currentSpawnedBuilding);
  v("activeTiles", activeTiles);
  v("activeTilesParent", activeTilesParent);
  v("path", path);
  v("data", data);
  checkLayers(v, "terrainLayer", terrainLayer);
}

void SpawnBuildings::start() {
  activeTiles.clear();
  Log& log = engine().log;
  if (!productionTile) log.error("Production Tile is NULL");
  if (!uiRaycaster) log.line("UI raycaster not found: objects will be placed on button click");
}

void SpawnBuildings::SpawnBuilding(const BuildingSO* building) {
  // The shop is hidden first, so it closes even when the call ends early below.
  for (std::string_view tag : {kShopTag, kShopCameraTag})
    if (GameObject* shown = scene().findWithTag(tag)) shown->setActive(false);
  // Only one building can be pending; a further choice leaves the first one and its grid as they
  // are.
  if (currentSpawnedBuilding) return;
  if (!building || !building->buildingPrefab) {
    engine().log.warning("SpawnBuilding: no building to place");
    return;
  }
  GameObject& pending = scene().instantiate(*building->buildingPrefab);
  currentSpawnedBuilding = &pending;
  chosenInFrame_ = scene().frame();
  chosen_.asset = building;
  // The shared record is what ShowBuildProgress::earlyStart() takes its build time from.
  if (buildingToPlace) buildingToPlace.edit()->currentBuilding.asset = building;
  // Hidden before the grid is laid: the tiles become descendants of the building's root, and a
  // later call could switch them off too.
  PlacementHelpers::ToggleRenderers(&pending, false);
  std::vector<const Collider*> volumes;
  collectVolumes(pending, volumes);
  // The first volume in scene order alone decides the size of the grid.
  if (volumes.empty())
    engine().log.error("Building has no colliders");
  else
    FillRectWithTiles(*volumes.front());
}

void SpawnBuildings::physicsStep() {
  GameObject* pending = currentSpawnedBuilding.get();
  // When the ray misses the ground, the building stays where it last was.
  if (pending && PlacementHelpers::RaycastFromMouse(engine(), hit, layerMask(terrainLayer)))
    pending->transform().setPosition(hit.point);
}

void SpawnBuildings::frameStep() {
  if (!resumed_) resumeBuilds();  // once every start step has run: the layout is back
  GameObject* pending = currentSpawnedBuilding.get();
  if (!pending) return;
  // A quick click chooses the building (the UI acts before the frame steps) in the frame of its
  // press; that press is the shop's, not a placement.
  if (scene().frame() == chosenInFrame_) return;
  const Input& input = engine().input;
  if (input.buttonDown(PointerButton::Primary) || input.touchCount() >= 3) {
    // A click off the ground does nothing, not even a cancel.
    if (!PlacementHelpers::RaycastFromMouse(engine(), hit, layerMask(terrainLayer))) return;
    pending->transform().setPosition(hit.point);
    if (CanPlaceBuilding()) PlaceBuilding();
  }
  // PlaceBuilding() may have emptied the reference just above, so it is read again: a frame with
  // both presses must not cancel a building already placed.
  if (input.buttonDown(PointerButton::Secondary) && currentSpawnedBuilding) cancel();
}

bool SpawnBuildings::CanPlaceBuilding() {
  // The money is checked last, so its log line appears only when neither the UI nor a tile has
  // refused the place.
  if (uiRaycaster && PlacementHelpers::IsButtonPressed(engine(), *uiRaycaster)) return false;
  for (const Ref<ProductionTile>& tile : activeTiles)
    if (tile && tile->colliding) return false;
  return !chosen_ || payable(*chosen_.get());
}

bool SpawnBuildings::payable(const BuildingSO& building) const {
  const std::int32_t coins = price(building);
  if (coins <= 0) return true;
  const ResourcesController* ledger = findLedger(scene());
  const std::vector<Text*> purses = ledger ? ledger->labelsNamed(kMoney) : std::vector<Text*>{};
  // Every money label must hold the full price, because settle() takes it from each of them. With
  // a price of 40, labels of 100 and 30 refuse the building, and so does a label whose count
  // cannot be read. Without any money label, only a free building passes.
  for (const Text* purse : purses) {
    const std::optional<std::int32_t> held = labelCount(*purse, engine().log);
    if (!held || *held < coins) {
      engine().log.line("not enough money to build " + building.name);
      return false;
    }
  }
  return !purses.empty();
}

void SpawnBuildings::PlaceBuilding() {
  GameObject* building = currentSpawnedBuilding.get();
  const BuildingSO* definition = chosen_.get();
  // The building and its definition were read out above, since the pending state is emptied from
  // here on and the next choice can start afresh.
  ClearGrid();
  currentSpawnedBuilding = {};
  chosen_ = {};
  if (!building || !definition) return;
  settle(*building, *definition);
  const Vector3 at = PlacementHelpers::RaycastFromMouse(engine(), hit, layerMask(terrainLayer))
                         ? hit.point
                         : building->transform().position();
  const ObjectRef marker = showMarker(at, *definition, 0);
  // The routine outlives this call, so it is given references of its own to the building, the
  // definition and the marker.
  startRoutine(
      BeginBuilding(building, AssetRef<BuildingSO>{definition}, marker, definition->buildTime));
}

void SpawnBuildings::ClearGrid() {
  if (GameObject* grid = activeTilesParent.get()) scene().destroy(*grid);
  // FillRectWithTiles() lays nothing while this is set, so it must be emptied before the next
  // building.
  activeTilesParent = {};
  activeTiles.clear();
}

void SpawnBuildings::cancel() {
  // Nothing has been charged or recorded before placement, so removing the clone and its grid
  // undoes the choice.
  if (GameObject* pending = currentSpawnedBuilding.get()) scene().destroy(*pending);
  currentSpawnedBuilding = {};
  chosen_ = {};
  ClearGrid();
}

// The money goes first and the ledger is saved at once, so that the building's records never
// stand on disk without its price paid.
void SpawnBuildings::settle(GameObject& building, const BuildingSO& definition) {
  Log& log = engine().log;
  if (ResourcesController* ledger = findLedger(scene()))
    for (Text* purse : ledger->labelsNamed(kMoney)) addToLabel(*purse, -price(definition), log);
  saveLedger(scene());
  // The new name must come before the records: both are written under it, and resumeBuilds() finds
  // the building again by the id in it.
  building.setName(placedName(building.name(), drawPlacedId(engine())));
  const Garden* garden = findGarden(scene());
  recordMove(engine(), building.name(), garden ? garden->listHelp : std::vector<ObjectRef>{},
             layoutPath_, layoutData_);
  // A building without a build time needs no record of its end.
  if (!(definition.buildTime > 0)) return;
  const RecordFile file{GameFile::Buildings, path, data};
  std::optional<std::vector<Player>> records = readRecords<Player>(engine(), file);
  // Records that cannot be read are not written over; the building keeps its place in the layout
  // but loses its wait at a restart.
  if (!records) {
    log.warning("\"" + building.name() + "\" stands finished at the next start");
    return;
  }
  const double end = std::min(engine().clock.unixTime() + double(definition.buildTime),
                              double(Clock::kLatestUnix));
  // The end is a Unix time in whole seconds: 5 seconds from 1000.4 end at 1005.4, stored as 1005.
  records->push_back({withoutCloneSuffix(building.name()), definition.name, std::llround(end)});
  writeRecords(engine(), file, *records);
}

void SpawnBuildings::FillRectWithTiles(const Collider& col) {
  const GameObject* tile = productionTile.get();
  if (activeTilesParent || !tile) return;
  Log& log = engine().log;
  const Vector3 step = tile->transform().localScale();  // x along world x, y along world z
  // A step of 0 would keep the loops below from ending; the negated test also catches NaN.
  if (!(step.x > 0) || !(step.y > 0)) {
    log.warning("the tile template's scale x and y step the grid and must be more than 0: no grid");
    return;
  }
  const Rect footprint = PlacementHelpers::MakeRectOfCollider(col);
  const Vector3 scale = col.transform().localScale();
  const float a = (footprint.x + footprint.width) * scale.x;
  const float c = (footprint.y + footprint.height) * scale.z;
  // Estimated in double before anything is created: 100 by 50 with steps of 0.5 gives 201 * 101 =
  // 20301 tiles, over the limit.
  if ((double(a) / step.x + 1) * (double(c) / step.y + 1) > kMostTiles) {
    log.warning("a footprint of " + shortest(a) + " by " + shortest(c) +
                " takes too many tiles: "
                "no grid");
    return;
  }
  GameObject& owner = col.gameObject();
  GameObject& grid = scene().createObject(std::string(kGridName));
  // Under the building's root the grid moves along with it, and ProductionTile can tell the
  // building's own volumes by their shared root.
  grid.transform().setParent(&rootOf(owner), true);
  const Matrix4 toLocal = glm::inverse(owner.transform().localToWorld());
  grid.transform().setPosition(Vector3(toLocal * glm::vec4(0.0f, 0.5f, 0.0f, 1.0f)));
  const float y = grid.transform().position().y;
  // Both ends are included: a = 2 with a step of 1 lays tiles at x = -1, 0 and 1.
  for (float x = -a / 2; x <= a / 2; x += step.x) {
    for (float z = -c / 2; z <= c / 2; z += step.y) {
      GameObject& laid = scene().instantiate(*tile);
      laid.transform().setParent(&grid, true);
      laid.transform().setPosition({x, y, z});
      activeTiles.emplace_back(&laid);
    }
  }
  activeTilesParent = &grid;
}

ObjectRef SpawnBuildings::showMarker(Vector3 at, const BuildingSO& definition, float secondsAgo) {
  // Without a marker template the reference stays empty; BeginBuilding() allows for that and the
  // build still takes its time.
  if (!underConstructionGO) return {};
  GameObject& marker = scene().instantiate(*underConstructionGO, {.position = at});
  marker.transform().setRotation(kIdentityRotation);
  // The marker is told its own times, because the shared record names the building chosen last,
  // which need not be this one when several builds resume.
  if (auto* progress = marker.getComponent<ShowBuildProgress>())
    progress->follow(definition.buildTime, secondsAgo);
  return &marker;
}

Routine SpawnBuildings::BeginBuilding(ObjectRef building, AssetRef<BuildingSO> definition,
                                      ObjectRef marker, double seconds) {
  // The parameter hides the function of the same name, hence the qualified call.
  co_await farm::seconds(seconds);
  // The line gives the definition's full time, even for a resumed build that waited only for the
  // rest.
  engine().log.line("waited " + shortest(definition->buildTime) + " seconds to build " +
                    definition->name);
  // Either object may have gone during the wait: ToggleRenderers() accepts null, and the marker is
  // tested before it is destroyed.
  PlacementHelpers::ToggleRenderers(building.get(), true);
  if (GameObject* shown = marker.get()) scene().destroy(*shown);
}

// Builds that had not ended when the game stopped go on toward their moments; the file keeps
// only those.
void SpawnBuildings::resumeBuilds() {
  // Set before the file is read, so that a failed read is not tried again on every frame.
  resumed_ = true;
  const RecordFile file{GameFile::Buildings, path, data};
  const std::optional<std::vector<Player>> records = readRecords<Player>(
      engine(), file, {.consequence = "the buildings under construction stand finished"});
  if (!records) return;
  std::vector<Player> going;
  const double now = engine().clock.unixTime();
  for (const Player& record : *records) {
    const double left = double(record.endTime) - now;
    GameObject* building = placedWithId(scene(), objectId(record.name));
    const BuildingSO* definition = definitionNamed(scene(), record.building);
    // A record is dropped when its time is over or when its building or definition can no longer
    // be found.
    if (built(record, now) || !building || !definition) continue;
    PlacementHelpers::ToggleRenderers(building, false);
    // The marker starts partway: with an end at 1005, a time now of 1002 and a build time of 5,
    // left is 3, so the build began 2 seconds ago and the bar stands at 0.4.
    const ObjectRef marker = showMarker(building->transform().position(), *definition,
                                        definition->buildTime - float(left));
    startRoutine(BeginBuilding(building, AssetRef<BuildingSO>{definition}, marker, left));
    going.push_back(record);
  }
  // Reached only after a successful read, so an unreadable file is never replaced by an empty
  // list.
  writeRecords(engine(), file, going);
}

}  // namespace farm
