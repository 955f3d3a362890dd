#pragma once
// While you were away: when the game starts after being closed for some minutes, a panel lists
// what came due meanwhile (the energy regained and when it is full, the quests that arrived, the
// location items finished, the beds that ripened). The last run is the energy stamp, which the
// game moves on every few seconds while it runs. Nothing is changed to find out: the panel reads
// the labels, the preferences, the files and the beds as the game left them, the energy before
// any start step moves it. A clock set back since the last run is said as such, and no time is
// shown below zero. Closing the panel changes nothing else.
//
// Its object comes after the ledger's and the layout's in the scene, so that the counts it reads
// are the saved ones and the placed beds are there.
#include <optional>
#include <string_view>
#include <vector>

#include "planner/farm_timers.h"
#include "platform/component.h"
#include "platform/ui/text.h"
#include "quests/add_energy.h"
#include "quests/load_quests.h"

namespace farm {

class AwayPanel : public Component {
 public:
  static constexpr std::string_view typeName = "AwayPanel";
  static void operations(Operations<AwayPanel>& o) { o("Close", &AwayPanel::Close); }
  void visit(FieldVisitor& v) override;
  void earlyStart() override;  // the energy as the game was left
  void start() override;       // the panel, when the game was away long enough

  void Close();

  ObjectRef panel;
  Ref<Text> body;
  Ref<AddEnergy> energy;
  Ref<LoadQuests> quests;
  std::vector<ObjectRef> hide;      // hidden while the panel is open: the field's own interface
  std::int32_t atLeastMinutes = 5;  // a shorter time away shows nothing

 private:
  // What to say of the farm as it was left; none: nothing.
  std::optional<std::string> report(const FarmTimers& left) const;

  std::optional<FarmTimers::Energy> energyLeft_;
};

}  // namespace farm
