#pragma once
// A quest card, on the root of each card the quest board clones: its stock labels follow the
// ledger's counts, its fulfil button applies the quest's resource entries (Морковь-3;money50;
// takes 3 carrots and gives 50 money) and reports it, and fulfilling or deleting asks the board
// for a replacement, available at once or 30 seconds later.
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class LoadQuests;

class Quests : public Component {
 public:
  static constexpr std::string_view typeName = "Quests";
  static void operations(Operations<Quests>& o);
  void visit(FieldVisitor& v) override;
  void start() override;

  Routine LoadTime();  // `Load` now and every second
  void Load();         // copies the ledger's counts into the stock labels of the same names
  // The fulfil button, with the quest's resource entries: reports them, then applies them all
  // or, when one cannot be applied, none (logged; the quest then stays); then the replacement.
  void Execute(const std::string& resourceList);
  void Delete();                                 // a replacement that waits 30 seconds
  void SendReportEvent(const std::string& str);  // "QuestsQuests", {str: "Good"}

  std::vector<Ref<Text>> list;  // stock labels, named like the resources they show
  ObjectRef questsButton;       // the quest board
  ObjectRef resources;          // the ledger, found when the card starts

 private:
  void askForReplacement(bool wait);
};

}  // namespace farm
