#include "field/garden.h"

#include "platform/engine.h"

namespace farm {

void Garden::operations(Operations<Garden>& o) {
  o("Rollback", &Garden::Rollback);
  o("Exchange", &Garden::Exchange);
  o("Save", &Garden::Save);
  o("SetIndexActiveScreen", &Garden::SetIndexActiveScreen);
}

void Garden::visit(FieldVisitor& v) {
  v("exchangeListImage", exchangeListImage);
  v("listHelp", listHelp);
  v("canvasBlock", canvasBlock);
  v("exchangeOfAClickOnResources", exchangeOfAClickOnResources);
  v("panelUI", panelUI);
  v("locations", locations);
  v("ClickDuration", ClickDuration);
  v("onLongClick", onLongClick);
  v("selectedPlant", selectedPlant);
  v("plants", plants);
  v("listUI", listUI);
  v("harvesting", harvesting);
  v("showExchangeUI", showExchangeUI);
  v("indexActiveScreen", indexActiveScreen);
  v("currIndex", currIndex);
  v("resourceList", resourceList);
  v("moveUI", moveUI);
  v("clicking", clicking);
  v("clickingNotMove", clickingNotMove);
  v("totalDownTime", totalDownTime);
  v("totalClickTime", totalClickTime);
  v("moveName", moveName);
  v("newBuildingName", newBuildingName);
  v("exchangeName", exchangeName);
  v("locationName", locationName);
  v("movePosition", movePosition);
  v("isPlant", isPlant);
  v("isMoving", isMoving);
  v("listHide", listHide);
  v("currentX", currentX);
  v("touchX", touchX);
  v("resources", resources);
  v("currTime", currTime);
  v("path", path);
  v("data", data);
}

Garden* findGarden(const Scene& scene) {
  GameObject* object = scene.findWithTag(kGardenTag);
  return object ? object->getComponent<Garden>() : nullptr;
}

// The input loop is being written; these keep the field's shared state usable meanwhile.
void Garden::start() {}
void Garden::frameStep() {}
bool Garden::CheckCloseLocationsUI(const std::string&) { return false; }
bool Garden::CheckListUI() { return false; }
bool Garden::CheckClickUI() { return false; }
void Garden::Moving(const RaycastHit&) {}
bool Garden::CheckIsSpawn(const RaycastHit&) { return false; }
void Garden::Rollback(bool) {}
void Garden::Exchange() {}
void Garden::Save() {}
void Garden::SetIndexActiveScreen(int) {}

}  // namespace farm
