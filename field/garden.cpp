#include "field/garden.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/ui/text.h"
#include "state/name_markers.h"
#include "state/resources_controller.h"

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

namespace {

constexpr Vector3 kHiddenPanelPosition{0.0f, 3000.0f, 0.0f};

// The pointer lies within twice the element's laid-out size, centred on its pivot (strictly).
bool boxContains(const GameObject& object, Vector2 pointer) {
  const auto* element = object.getComponent<UIElement>();
  if (!element) return false;
  const Rect r = element->rect();
  const Vector2 p = element->position();
  return pointer.x > p.x - r.width && pointer.x < p.x + r.width && pointer.y < p.y + r.height &&
         pointer.y > p.y - r.height;
}

void setActive(const ObjectRef& object, bool active) {
  if (object) object->setActive(active);
}

constexpr float kPanelMargin = 4;  // pixels between the exchange panel and the screen's edges
constexpr std::string_view kPanelTitle = "Обмен";  // for a producer whose name is all markers

void setText(GameObject& object, std::string text) {
  if (Text* label = object.getComponent<Text>()) label->text = std::move(text);
}

// An entry's value with its sign ("+2", "-4"), empty without the entry. A part of the panel is
// shown only with its entry; a label found by name alone stays as it is, to be found again.
void showEntry(GameObject* part, const std::optional<std::string>& value, bool ofPanel) {
  if (!part) return;
  const bool signedValue = value && (value->starts_with('-') || value->starts_with('+'));
  setText(*part, !value ? "" : signedValue ? *value : "+" + *value);
  if (ofPanel) part->setActive(value.has_value());
}

// The highest top edge of the object's shown UI elements that take presses, its children's
// included (a rising "+N" is not); 0 for none.
float topOf(const GameObject& object) {
  float top = 0;
  if (const auto* element = object.getComponent<UIElement>();
      element && element->raycastTarget && element->shown())
    top = element->rect().y + element->rect().height;
  for (const GameObject* child : object.transform().children()) top = std::max(top, topOf(*child));
  return top;
}

}  // namespace

void Garden::start() { resources = scene().findWithTag(kLedgerTag); }

void Garden::frameStep() {
  const float frameTime = float(engine().clock.frameTime());
  stepDelayedReset(frameTime);
  if (const Camera* camera = engine().mainCamera()) currentX = camera->transform().position().x;
  if (engine().input.buttonDown(PointerButton::Primary) && !press()) return;
  if (!stepTapTimer(frameTime)) return;
  stepLongPressTimer(frameTime);
}

// The reset to `currIndex` fires in the first frame that ends 0.2 to 0.3 seconds after it was
// asked for, or in the one frame that steps over that window, so a slow frame cannot leave the
// field closed for taps. A screen opened since it was asked for (also since the start, which
// asks for one) is not undone: the reset is then called off.
void Garden::stepDelayedReset(float frameTime) {
  const float before = currTime;
  currTime += frameTime;
  const bool inWindow = currTime >= 0.2f && currTime < 0.3f;
  const bool steppedOver = before < 0.2f && currTime >= 0.3f;
  if (resetPending_ && (inWindow || steppedOver)) {
    indexActiveScreen = currIndex;
    resetPending_ = false;
  }
}

bool Garden::press() {
  totalDownTime = totalClickTime = 0;
  clicking = clickingNotMove = true;
  // The engine's answer comes last, so that a press on other UI still hides the exchange panel;
  // it also holds when a click in this same frame has just hidden the element pressed.
  const bool onUI = (exchangeOfAClickOnResources && CheckClickUI()) ||
                    CheckCloseLocationsUI("CloseLocations") || CheckListUI() ||
                    engine().uiTookPress();
  if (onUI) {
    clickingNotMove = false;
    return false;
  }
  const auto hit = engine().screenRaycast(pointer());
  if (!hit) return true;
  exchangeName = hit->object()->name();
  if (CheckIsSpawn(*hit)) {
    clickingNotMove = false;
    return false;
  }
  touchX = currentX;
  resourceList = farm::resourceList(exchangeName);
  Moving(*hit);
  return true;
}

bool Garden::stepTapTimer(float frameTime) {
  if (!clickingNotMove) return true;
  totalClickTime += frameTime;
  if (totalClickTime < ClickDuration) return true;
  clickingNotMove = false;
  if (currentX != touchX) {
    engine().log.line("MOVE");
    return true;
  }
  return tapDispatch();
}

void Garden::stepLongPressTimer(float frameTime) {
  if (!clicking) return;
  const Input& input = engine().input;
  if (input.buttonHeld(PointerButton::Primary)) {
    totalDownTime += frameTime;
    if (totalDownTime >= ClickDuration) {
      engine().log.line("Long click");
      clicking = false;
      onLongClick.invoke();
    }
  }
  if (clicking && input.buttonUp(PointerButton::Primary)) {
    clicking = false;
    totalClickTime += 1;
  }
}

bool Garden::tapDispatch() {
  if (!locationPart(exchangeName).empty() && indexActiveScreen == 0) {
    openLocation();
    return false;
  }
  if (!resourceList.empty() && !showExchangeUI && indexActiveScreen == 0) Exchange();
  if (isMoving) {
    if (indexActiveScreen == 0) showMoveControls();
    isPlant = isMoving = false;
  }
  return true;
}

void Garden::openLocation() {
  if (ResourcesController* ledger = findLedger(resources)) ledger->touch = false;
  locationName = exchangeName;
  setActive(locations, true);
  setActive(canvasBlock, false);
  SetIndexActiveScreen(1);
  for (const ObjectRef& object : listHide) setActive(object, false);
}

void Garden::showMoveControls() {
  setActive(canvasBlock, true);
  const ResourcesController* ledger = findLedger(resources);
  if (GameObject* yes = scene().find("YesPlant"); yes && ledger && ledger->moving)
    yes->transform().setLocalScale(Vector3(1.0f));
  if (isPlant) setActive(panelUI, true);
}

bool Garden::CheckCloseLocationsUI(const std::string& nameUI) {
  const GameObject* object = scene().find(nameUI);
  return object && boxContains(*object, pointer());
}

bool Garden::CheckListUI() {
  if (CheckCloseLocationsUI("ProgressUI") || CheckCloseLocationsUI("Грядка - выбор семян"))
    return true;
  for (const Ref<UIElement>& element : listUI)
    if (element && boxContains(element->gameObject(), pointer())) return true;
  return false;
}

bool Garden::CheckClickUI() {
  GameObject* panel = exchangeOfAClickOnResources.get();
  if (!panel) return false;
  if (boxContains(*panel, pointer())) return true;
  hidePanel(*panel);
  showExchangeUI = false;
  return false;
}

void Garden::hidePanel(GameObject& panel) {
  panel.transform().setPosition(kHiddenPanelPosition);
  panel.setActive(false);
}

bool Garden::CheckIsSpawn(const RaycastHit& hit) {
  if (hit.object()->name() != "Spawn") return false;
  isMoving = false;
  return true;
}

void Garden::Moving(const RaycastHit& hit) {
  isMoving = false;
  const GameObject& object = *hit.object();
  if (!containsText(flagPart(object.name()), kMovingFlag)) return;
  if (object.name() != moveName) {
    if (!moveName.empty()) Rollback(false);
    moveName = object.name();
    movePosition = object.transform().position();
  }
  isMoving = true;
  isPlant = containsText(bedSpan(object.name()), kCropBedWord);
}

void Garden::Rollback(bool created) {
  if (created) {
    // Without a new object's name there is nothing of the player's to take back.
    GameObject* building = newBuildingName.empty() ? nullptr : scene().find(newBuildingName);
    if (building) scene().destroy(*building);
    moveName.clear();
  } else if (!moveName.empty()) {
    if (GameObject* moved = scene().find(moveName)) moved->transform().setPosition(movePosition);
  }
}

void Garden::Exchange() {
  GameObject* panel = exchangeOfAClickOnResources.get();
  if (panel) showPanel(*panel);
  showExchangeUI = true;
  // The panel's parts are its children, shown or not; without a panel, objects of those names.
  const auto part = [&](std::string_view name) {
    return panel ? panel->transform().findChild(name) : scene().find(name);
  };
  const std::string name = plainName(exchangeName);
  if (GameObject* title = part("ExchangeTitle"))
    setText(*title, name.empty() ? std::string(kPanelTitle) : name);
  const bool ofPanel = panel != nullptr;
  showEntry(part("ExchangeXP"), entryValue(resourceList, "exp"), ofPanel);
  showEntry(part("ExchangeEnergy"), entryValue(resourceList, "energy"), ofPanel);
  // The last image of the list with an entry in this list is the one shown.
  const GameObject* image = nullptr;
  std::optional<std::string> value;
  for (const ObjectRef& candidate : exchangeListImage) {
    auto entry = candidate ? entryValue(resourceList, candidate->name()) : std::nullopt;
    if (!entry) continue;
    image = candidate.get();
    value = std::move(entry);
  }
  showEntry(part("ExchangeValue"), value, ofPanel);
  if (GameObject* shown = part("ExchangeImage")) {
    for (GameObject* child : shown->transform().children()) scene().destroy(*child);
    if (image) scene().instantiate(*image, shown);
  }
}

// At the pointer, whole on the screen and clear of the counts along its bottom, a margin away.
void Garden::showPanel(GameObject& panel) {
  panel.setActive(true);
  auto* element = panel.getComponent<UIElement>();
  if (!element) {
    panel.transform().setPosition(Vector3(pointer(), 0.0f));
    return;
  }
  element->moveTo(pointer());
  const Vector2 screen = engine().screenSize;
  const float floor = std::min(topOfCounts() + kPanelMargin, screen.y);
  element->keepWithin(
      {kPanelMargin, floor, screen.x - 2 * kPanelMargin, screen.y - kPanelMargin - floor});
}

float Garden::topOfCounts() const {
  float top = 0;
  if (const ResourcesController* ledger = findLedger(resources))
    for (const Text* label : ledger->labels()) top = std::max(top, topOf(label->gameObject()));
  return top;
}

void Garden::Save() {
  if (moveName.empty()) return;
  setActive(moveUI, true);
  recordMove(engine(), moveName, listHelp, path, data);
  moveName.clear();
  newBuildingName.clear();  // stored now: a later rollback of a new object must not remove it
}

void Garden::SetIndexActiveScreen(int index) {
  resetPending_ = index == 0;
  if (index != 0) {
    indexActiveScreen = index;
    return;
  }
  currTime = 0;
  currIndex = 0;
}

Vector2 Garden::pointer() const { return engine().input.pointer(); }

}  // namespace farm
