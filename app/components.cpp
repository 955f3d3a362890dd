/*
 * Fills the process-wide type registry, which maps the game's classes to the platform that loads
 * scenes. One function does the work: it lets the engine add its own types, then adds the game's
 * classes one at a time to the same global registry. Each class is passed as a template argument,
 * so the header that declares it has to be included here, and the include list brings together all
 * the areas of the game. The registry is shared state, so main fills it once, before it makes an
 * engine or loads a scene.
 */
#include "app/components.h"

#include "construction/build_manager.h"
#include "construction/building_so.h"
#include "construction/click_tile_map.h"
#include "construction/generate_background.h"
#include "construction/generate_check.h"
#include "construction/production_tile.h"
#include "construction/show_build_progress.h"
#include "construction/spawn_buildings.h"
#include "crops/harvest.h"
#include "crops/harvest_countdown.h"
#include "crops/load_garden.h"
#include "crops/time_harvest.h"
#include "crops/watering.h"
#include "exchange/building_purchase.h"
#include "exchange/check_input.h"
#include "exchange/check_pay.h"
#include "exchange/contrary.h"
#include "exchange/pay_object.h"
#include "exchange/producer_icons.h"
#include "exchange/resource_click_exchange.h"
#include "exchange/resource_production.h"
#include "exchange/scene_objects.h"
#include "exchange/set_data.h"
#include "field/camera_pan.h"
#include "field/drag_and_drop.h"
#include "field/garden.h"
#include "field/instantiate.h"
#include "field/load_objects.h"
#include "field/mask_control.h"
#include "field/move_2d_ui.h"
#include "field/move_color.h"
#include "field/move_mode_look.h"
#include "field/moving_ui.h"
#include "field/object_drag.h"
#include "field/save_objects.h"
#include "field/selection_marker.h"
#include "field/set_color.h"
#include "field/touch_active.h"
#include "locations/locations.h"
#include "planner/away_panel.h"
#include "planner/planner.h"
#include "platform/component.h"
#include "platform/engine_types.h"
#include "quests/add_energy.h"
#include "quests/check_resources.h"
#include "quests/level_up.h"
#include "quests/load_quests.h"
#include "quests/quests.h"
#include "quests/time_new_quest.h"
#include "scenery/bird_swarm.h"
#include "scenery/oscillate.h"
#include "scenery/scroll_uv.h"
#include "services/analytics_init.h"
#include "services/purchase_source.h"
#include "services/show_shop.h"
#include "snapshots/save.h"
#include "snapshots/saver_base.h"
#include "snapshots/sds_test.h"
#include "state/resources.h"
#include "state/resources_controller.h"
#include "ui/btn_fx.h"
#include "ui/count_feedback.h"
#include "ui/debug_logging.h"
#include "ui/display_effects.h"
#include "ui/field_helpers.h"
#include "ui/game_cursor.h"
#include "ui/mobile_utils_script.h"
#include "ui/notice.h"
#include "ui/pause_menu.h"
#include "ui/press_feedback.h"
#include "ui/scale_destroy.h"
#include "ui/shadow_settings.h"
#include "ui/sorting_supplies.h"
#include "ui/toast.h"
#include "ui/update_scale_ui.h"
#include "ui/warehouse_load.h"

namespace farm {

// Works only through its effect on the global registry. main calls it as its first statement,
// ahead of the command line, so the windowed game and the headless runner start with the same set
// of types. A new component takes two edits in this file: its header above, unless one already
// included declares it, and a line below.
void registerAllTypes() {
  registerEngineTypes();
  // The `&` matters: with plain `auto` the lines below would work on a copy, and not on the
  // registry that the rest of the program shares.
  auto& types = TypeRegistry::global();
  // Types are named at compile time, so a class that is renamed or removed stops the build at its
  // own line and does not wait for a scene to need it.
  types.addComponent<Garden>();
  types.addComponent<CameraPan>();
  types.addComponent<LoadObjects>();
  types.addComponent<SaveObjects>();
  types.addComponent<Instantiate>();
  types.addComponent<MaskControl>();
  types.addComponent<DragAndDrop>();
  types.addComponent<Move2DUI>();
  types.addComponent<MoveColor>();
  types.addComponent<SetColor>();
  types.addComponent<MovingUI>();
  types.addComponent<TouchActive>();
  types.addComponent<ObjectDrag>();
  types.addComponent<ResourcesController>();
  types.addComponent<Resources>();
  types.addComponent<UpdateScaleUI>();
  types.addComponent<ScaleDestroy>();
  types.addComponent<Notice>();
  types.addComponent<PauseMenu>();
  types.addComponent<PressFeedback>();
  types.addComponent<CountFeedback>();
  types.addComponent<Toast>();
  types.addComponent<ProducerIcons>();
  types.addComponent<SelectionMarker>();
  types.addComponent<MoveModeLook>();
  types.addComponent<ResourceClickExchange>();
  types.addComponent<SceneObjects>();
  types.addComponent<ResourceProduction>();
  types.addComponent<CheckPay>();
  types.addComponent<PayObject>();
  types.addComponent<CheckInput>();
  types.addComponent<Contrary>();
  types.addComponent<BuildingPurchase>();
  types.addComponent<SetData>();
  // Data assets go through addAsset because they are not carried by an object: Runner::asset, for
  // one, looks them up on the scene by name, while a component is reached through its GameObject.
  types.addAsset<BuildingSO>();
  types.addAsset<BuildProgressSO>();
  types.addComponent<SpawnBuildings>();
  types.addComponent<ProductionTile>();
  types.addComponent<ShowBuildProgress>();
  types.addComponent<BuildManager>();
  types.addComponent<ClickTileMap>();
  types.addComponent<GenerateBackground>();
  types.addComponent<GenerateCheck>();
  types.addComponent<Harvest>();
  types.addComponent<LoadGarden>();
  types.addComponent<Watering>();
  types.addComponent<TimeHarvest>();
  types.addComponent<HarvestCountdown>();
  types.addComponent<LoadQuests>();
  types.addComponent<Planner>();
  types.addComponent<AwayPanel>();
  types.addComponent<Quests>();
  types.addComponent<CheckResources>();
  types.addComponent<TimeNewQuest>();
  types.addComponent<LevelUp>();
  types.addComponent<AddEnergy>();
  types.addComponent<AnalyticsInit>();
  types.addComponent<PurchaseSource>();
  types.addComponent<ShowShop>();
  types.addComponent<WarehouseLoad>();
  types.addComponent<SortingSupplies>();
  types.addComponent<GameCursor>();
  types.addComponent<MobileUtilsScript>();
  // Headers and lines do not match one to one: no header above is named after this type, nor after
  // several of those below. Search for the class name, not for a file name.
  types.addComponent<Rotate3DText>();
  types.addComponent<AnimationColor>();
  types.addComponent<DragAnimation>();
  types.addComponent<btnFX>();
  types.addComponent<Settings>();
  types.addComponent<CheckShadows>();
  types.addComponent<DestToTime>();
  types.addComponent<SimpleClick>();
  types.addComponent<LoadSceneByName>();
  types.addComponent<Test>();
  types.addComponent<Position>();
  types.addComponent<OnTouchObject>();
  types.addComponent<te>();
  types.addComponent<Examplehhh>();
  // The class name is in Cyrillic letters, so this file has to keep its text encoding: saving it
  // in another one would break the match with the declaration.
  types.addComponent<Заготовки>();
  types.addComponent<Locations>();
  types.addComponent<SDSTest>();
  types.addComponent<SaverBase>();
  types.addComponent<Save>();
  types.addComponent<BirdSwarm>();
  types.addComponent<Oscillate>();
  types.addComponent<ScrollUV>();
}

}  // namespace farm
