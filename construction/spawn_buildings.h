#pragma once
// The construction controller, one in the scene. A building chosen in the shop is cloned hidden
// with a grid of tiles under it that follows the pointer over the ground; a click places it when
// no tile collides, no UI lies under the pointer and the money covers its cost, and a secondary
// click gives it up. A placed building is paid, named and recorded in the layout like any placed
// object, stays hidden behind an under-construction marker for its build time and then shows.
// The moment each build ends is kept in Buildings.json, so that a building whose build had not
// ended when the game stopped is still building toward that moment at the next start.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "construction/building_so.h"
#include "construction/production_tile.h"
#include "platform/component.h"
#include "platform/physics/ray.h"
#include "platform/routine.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {

inline constexpr std::string_view kShopTag = "Shop";
inline constexpr std::string_view kShopCameraTag = "ShopCamera";
inline constexpr std::string_view kGridName = "PlacementGrid";

class SpawnBuildings : public Component {
 public:
  static constexpr std::string_view typeName = "SpawnBuildings";
  static void operations(Operations<SpawnBuildings>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void physicsStep() override;
  void frameStep() override;

  // One record of Buildings.json: a placed building (its name as the layout has it), its
  // definition, and the Unix second its build ends.
  struct Player {
    std::string name;
    std::string building;
    std::int64_t endTime = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("building", building);
      v("endTime", endTime);
    }
  };
  // A build has ended, and its building stands finished, from its end moment on (Unix seconds).
  static bool built(const Player& record, double at) { return double(record.endTime) - at <= 0; }

  // A control of the shop: closes the shop and, unless a building is already pending, clones the
  // chosen one hidden and lays its grid.
  void SpawnBuilding(const BuildingSO* building);
  bool CanPlaceBuilding();
  void PlaceBuilding();
  void ClearGrid();  // the grid goes, and the tiles are forgotten
  // Lays tiles over the volume's footprint as a child of its building; a tile step of 0 or less
  // lays none.
  void FillRectWithTiles(const Collider& col);

  ObjectRef productionTile;                // the tile template
  std::vector<std::int32_t> terrainLayer;  // the ground's layers
  Ref<UIRaycaster> uiRaycaster;
  ObjectRef underConstructionGO;  // the marker's template
  AssetRef<BuildProgressSO> buildingToPlace;
  ObjectRef currentSpawnedBuilding;  // the pending building
  std::vector<Ref<ProductionTile>> activeTiles;
  ObjectRef activeTilesParent;  // the pending building's grid
  std::string path;             // of Buildings.json
  std::string data;             // the text last read from it

 private:
  Routine BeginBuilding(ObjectRef building, AssetRef<BuildingSO> definition, ObjectRef marker,
                        double seconds);
  void cancel();
  void settle(GameObject& building, const BuildingSO& definition);  // pays, names, records
  bool payable(const BuildingSO& definition) const;
  ObjectRef showMarker(Vector3 at, const BuildingSO& definition, float secondsAgo);
  void resumeBuilds();

  RaycastHit hit;
  AssetRef<BuildingSO> chosen_;  // the pending building's definition
  std::uint64_t chosenInFrame_ = 0;
  bool resumed_ = false;
  std::string layoutPath_, layoutData_;  // of Save.json, for the record of a placed building
};

}  // namespace farm
