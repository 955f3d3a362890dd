#pragma once
// The location panel. A location is a field object whose name holds a location part (the
// scenery it shows, "↑Шахта↑") and an object id ("[mine]") that names its own file: its slots,
// free slots, level and a queue of work items that end, one after another, at absolute Unix
// times, so they keep running while the game is closed. A tap on a location opens this panel for
// it (the field controller's `locationName`). Queueing takes a free slot, collecting the first
// finished item gives one unit of its product and frees the slot, and a slot is bought with
// rubies.
//
// Every operation reads the location's file afresh, changes it and writes it whole, then leaves
// `checkData` false, so the next frame reloads the panel from the file.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class Garden;

class Locations : public Component {
 public:
  static constexpr std::string_view typeName = "Locations";
  static void operations(Operations<Locations>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  struct LocationsItem {
    std::string name;  // the product: a resource of the ledger, and the name of its icon
    std::int64_t endTime = 0;
    template <class V>
    void fields(V& v) {
      v("name", name);
      v("endTime", endTime);
    }
  };
  // An item is finished, and can be collected, from its end time on.
  static bool finished(const LocationsItem& item, std::int64_t at) { return item.endTime <= at; }

  // A location's file.
  struct LocationsData {
    std::vector<LocationsItem> items;  // the queue, oldest first
    std::int32_t numberOfSlots = 2;
    std::int32_t emptySlots = 2;
    std::int32_t level = 1;
    std::int64_t lastTime = 0;  // the end of the last item ever queued
    template <class V>
    void fields(V& v) {
      v("items", items);
      v("numberOfSlots", numberOfSlots);
      v("emptySlots", emptySlots);
      v("level", level);
      v("lastTime", lastTime);
    }
  };

  // The location's data, read from its file (made with the new location's text when missing).
  // nullopt, logged, when the file cannot be read or parsed: it is then kept as it is.
  std::optional<LocationsData> GetData(const std::string& idObject);

  // Controls of the panel.
  void AddSlot();   // one more slot, for the price the panel shows
  void AddLevel();  // the level raised by one, free
  // Queues an item of the production option "↑seconds↑→product→".
  void SetData(const std::string& str);
  void ResourceCollection();  // collects the first item, finished or not
  void SetCheckData(bool status) { checkData = status; }

  // Rebuilds the icon row from `loadedData`: item i large, the next five small; "+n" for the rest.
  void InstanceUI(int i, bool dest);
  // Seconds as the countdown shows them: "1 H : 2 M : 5 S".
  static std::string GetRes(std::int64_t val);

  std::int64_t slotPrice() const;  // rubies the next slot costs: 30 × (slots + 1)

  Ref<Text> numberOfSlotsText;
  Ref<Text> emptySlotsText;
  Ref<Text> countRubyText;
  Ref<Text> endUI;                            // the first item's countdown
  Ref<Text> restUI;                           // "+n" items beyond the icons
  Ref<Text> levelText;                        // the location's level
  ObjectRef nullUI;                           // shown while the queue is empty
  ObjectRef harvestUI;                        // shown while the first item waits to be collected
  ObjectRef timeUI;                           // shown while the first item runs
  std::vector<ObjectRef> harvestUIListImage;  // icon templates, named by product
  std::vector<ObjectRef> productionList;      // scenery templates, named by location part
  ObjectRef wrap;                             // where the scenery goes
  ObjectRef insertIntoUI;                     // where the icons go
  ObjectRef resources;                        // the ledger's object
  ObjectRef plant;                            // the field controller's, found at start
  std::int32_t numberOfSlots = 2;             // the file's, as of the last reload
  std::int32_t emptySlots = 2;
  bool checkData = false;    // false: the next frame reloads from the file
  bool harvest = false;      // the first item is finished and waits
  std::string path;          // of the last location file read or written
  std::string data;          // the text last read from it
  LocationsData loadedData;  // the file as last read or written; not a field of the scene

 private:
  Garden* garden() const;
  std::optional<std::string> openId() const;  // the id of the open location
  void showCounts();
  void reload(const std::string& scenery, const std::string& id);
  void showScenery(const std::string& scenery);
  void showUnreadable();
  std::vector<GameObject*> iconsOf(const std::string& product, GameObject& row);
  bool write(const std::string& id, const LocationsData& changed);
  std::optional<std::vector<Text*>> countsOf(std::string_view resource, std::string_view done);
  bool commit(const std::string& id, const LocationsData& changed, const std::vector<Text*>& labels,
              std::int32_t amount);
  void atLimit(const std::string& id);
  std::int64_t now() const;
};

}  // namespace farm
