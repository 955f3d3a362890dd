/*
 * Keeps a quest card's stock labels in step with the ledger and carries out its two buttons.
 * Fulfilling applies the entries, saves the ledger and then hands the card's name to the quest
 * board; deleting hands over the name with a wait and changes no counts.
 */
#include "quests/quests.h"

#include "platform/engine.h"
#include "quests/load_quests.h"
#include "services/report_events.h"
#include "state/resource_list.h"
#include "state/resources.h"
#include "state/resources_controller.h"

namespace farm {

void Quests::operations(Operations<Quests>& o) {
  o("Load", &Quests::Load);
  o("Execute", &Quests::Execute);
  o("Delete", &Quests::Delete);
  o("SendReportEvent", &Quests::SendReportEvent);
}

void Quests::visit(FieldVisitor& v) {
  v("list", list);
  v("questsButton", questsButton);
  v("resources", resources);
}

void Quests::start() {
  resources = scene().findWithTag(kLedgerTag);
  startRoutine(LoadTime());
}

Routine Quests::LoadTime() {
  for (;;) {
    Load();
    co_await seconds(1);
  }
}

void Quests::Load() {
  // Looked up again on each pass, so a ledger that appears after the card started is picked up
  // about a second later.
  resources = scene().findWithTag(kLedgerTag);
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) return;
  // A label with no namesake in the ledger keeps its text; with several, the last one wins.
  for (const Ref<Text>& stock : list)
    if (stock)
      for (const Text* count : ledger->labelsNamed(stock.gameObject()->name()))
        stock->text = count->text;
}

void Quests::Execute(const std::string& resourceList) {
  // Sent before anything is checked, so an attempt that is then refused is reported too.
  SendReportEvent(resourceList);
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) {
    engine().log.warning("quest \"" + gameObject().name() + "\": no ledger tagged \"" +
                         std::string(kLedgerTag) + "\"; it is not fulfilled");
    return;
  }
  if (!applyResourceList(*ledger, resourceList, engine().log)) {
    engine().log.warning("quest \"" + gameObject().name() + "\" is not fulfilled and stays");
    return;
  }
  saveLedger(resources);  // the counts it gave, before the quest that takes its place is written
  Load();
  askForReplacement(false);
}

void Quests::Delete() {
  Load();
  askForReplacement(true);
}

void Quests::SendReportEvent(const std::string& str) {
  sendReport(engine(), ReportEvent::QuestsQuests, str);
}

void Quests::askForReplacement(bool wait) {
  LoadQuests* board = questsButton ? questsButton->getComponent<LoadQuests>() : nullptr;
  if (!board) {
    engine().log.warning("quest \"" + gameObject().name() +
                         "\": its questsButton carries no quest board; no new quest comes");
    return;
  }
  // The board finds the slot by quest name, so the card's object has to bear the name stored for
  // it.
  board->currentName = gameObject().name();
  if (wait) board->after = true;
}

}  // namespace farm
