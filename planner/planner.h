#pragma once
// The planner: a panel that shows the farm an hour, eight hours and a day ahead, if nothing is
// done meanwhile, and when the energy is full and the next quest comes. It is opened by its
// button or the key F2 and closed by either again; it is refreshed every second while open. What
// it shows is read from the timers as the game keeps them (farm_timers.h), so it foresees what
// the game will then show.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"
#include "quests/add_energy.h"
#include "quests/load_quests.h"

namespace farm {

class Planner : public Component {
 public:
  static constexpr std::string_view typeName = "Planner";
  static constexpr std::array<int, 3> kHoursAhead = {1, 8, 24};
  static void operations(Operations<Planner>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;  // the key

  void Open();  // over the field, unless another screen is open there
  void Close();
  void Toggle();
  Routine Refresh();  // every second, while the panel is open

  ObjectRef panel;
  Ref<Text> coming;              // when the energy is full and the next quest comes
  std::vector<Ref<Text>> ahead;  // the farm an hour, eight hours and a day ahead
  Ref<AddEnergy> energy;
  Ref<LoadQuests> quests;
  std::vector<ObjectRef> hide;  // hidden while the panel is open: the field's own interface
  std::string key = "f2";

 private:
  bool open() const { return panel && panel->activeSelf(); }
  void show();
};

}  // namespace farm
