#pragma once
// The field's input loop, on the object tagged "Plant". Every frame it follows the primary
// pointer: a press on the user interface, a tap on the field, a press during which the camera
// panned and a long press are told apart; a tap opens the location panel, shows the exchange
// panel or selects a movable object. It also holds the field's shared state (the seed chosen,
// harvest mode, the open screen, the object being moved) that other components read and write.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "field/layout_file.h"
#include "platform/component.h"
#include "platform/physics/ray.h"
#include "platform/ui/ui_element.h"

namespace farm {

inline constexpr std::string_view kGardenTag = "Plant";

class Garden : public Component {
 public:
  static constexpr std::string_view typeName = "Garden";
  using Player = LayoutRecord;  // a record of the layout file
  static void operations(Operations<Garden>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  // UI hit tests of the pointer against twice an element's size, centred on it.
  bool CheckCloseLocationsUI(const std::string& nameUI);
  bool CheckListUI();
  bool CheckClickUI();  // hides the exchange panel when the pointer is outside it

  void Moving(const RaycastHit& hit);
  bool CheckIsSpawn(const RaycastHit& hit);
  void Rollback(bool created);  // true: the moved object was newly created and goes away
  void Exchange();              // fills the exchange panel and shows it at the pointer
  void Save();                  // records the moved object's place in the layout file
  // A non-zero index opens that screen at once; 0 asks for the delayed reset to 0.
  void SetIndexActiveScreen(int index);
  // No panel holds the field, or the last one has closed and the field takes taps again shortly.
  bool fieldFree() const { return indexActiveScreen == 0 || resetPending_; }
  // Puts the exchange panel away, out of sight and inactive, until a tap shows it again.
  static void hidePanel(GameObject& panel);

  std::vector<ObjectRef> exchangeListImage;
  std::vector<ObjectRef> listHelp;
  ObjectRef canvasBlock;
  ObjectRef exchangeOfAClickOnResources;
  ObjectRef panelUI;
  ObjectRef locations;
  float ClickDuration = 2;
  Event onLongClick;
  std::string selectedPlant;
  std::vector<ObjectRef> plants;  // templates
  std::vector<Ref<UIElement>> listUI;
  bool harvesting = false;
  bool showExchangeUI = false;
  std::int32_t indexActiveScreen = 0;
  std::int32_t currIndex = 0;
  std::string resourceList;
  ObjectRef moveUI;
  bool clicking = false;
  bool clickingNotMove = false;
  float totalDownTime = 0;
  float totalClickTime = 0;
  std::string moveName;
  std::string newBuildingName;
  std::string exchangeName;
  std::string locationName;
  Vector3 movePosition{0.0f};
  bool isPlant = false;
  bool isMoving = false;
  std::vector<ObjectRef> listHide;
  float currentX = 0;
  float touchX = 0;
  ObjectRef resources;
  float currTime = 0;
  std::string path;
  std::string data;

 private:
  void stepDelayedReset(float frameTime);
  bool press();                        // false when this frame's processing ends with the press
  bool stepTapTimer(float frameTime);  // false when the tap opened a location
  void stepLongPressTimer(float frameTime);
  bool tapDispatch();
  void openLocation();
  void showMoveControls();
  void showPanel(GameObject& panel);
  float topOfCounts() const;  // where the counts' labels end on the screen, captions included
  Vector2 pointer() const;

  bool resetPending_ = true;  // the delayed reset is still to fire; the start asks for one
};

// The field's controller, or null when no active object tagged "Plant" carries one.
Garden* findGarden(const Scene& scene);

}  // namespace farm
