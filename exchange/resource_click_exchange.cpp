/*
 * Turns a confirmed exchange into changed counts, a report and, where the list asks for it, a
 * used-up producer. `Exchange` takes the list and the producer's name from the garden, and `useUp`
 * saves the counts, records the name and removes the object. The list is cleared only after it has
 * been applied, so a refused one stays with the garden.
 */
#include "exchange/resource_click_exchange.h"

#include "exchange/used_up_file.h"
#include "field/garden.h"
#include "platform/engine.h"
#include "services/report_events.h"
#include "state/name_markers.h"
#include "state/resource_list.h"
#include "state/resources.h"
#include "state/resources_controller.h"
#include "ui/scale_destroy.h"

namespace farm {

void ResourceClickExchange::operations(Operations<ResourceClickExchange>& o) {
  o("Exchange", &ResourceClickExchange::Exchange);
  o("ExchangeClick", &ResourceClickExchange::ExchangeClick);
}

void ResourceClickExchange::Exchange() {
  Log& log = engine().log;
  Garden* garden = findGarden(scene());
  const ResourcesController* ledger = findLedger(scene());
  // A missing panel is reported only at the end, since the counts can change without one.
  GameObject* panel = scene().find(kExchangePanelName);
  if (!garden || !ledger) {
    log.warning("ResourceClickExchange: no field controller tagged \"" + std::string(kGardenTag) +
                "\" or no ledger tagged \"" + std::string(kLedgerTag) + "\"; nothing exchanged");
    return;
  }
  const std::string list = garden->resourceList;
  // The report goes out before the list is applied, so a list that is then refused has been
  // reported too.
  SendReportEvent(list);
  // A list that cannot be applied leaves the producer and the panel as they are.
  if (!applyResourceList(*ledger, list, log)) return;
  if (containsText(list, kDestroyFlag)) useUp(garden->exchangeName);
  garden->resourceList.clear();
  if (!panel) {
    log.warning("ResourceClickExchange: no active \"" + std::string(kExchangePanelName) +
                "\" to close");
    return;
  }
  Garden::hidePanel(*panel);
}

// Finds the producer by name; when none is active, neither the counts are saved here nor the name
// recorded. A failed record is only logged, and the producer still goes.
void ResourceClickExchange::useUp(const std::string& name) {
  GameObject* producer = scene().find(name);
  if (!producer) {
    engine().log.warning("ResourceClickExchange: no active producer \"" + name + "\" to use up");
    return;
  }
  saveLedger(scene());  // the counts it gave, before the file that keeps it away
  if (!AddAndSave(name))
    engine().log.warning("ResourceClickExchange: \"" + name +
                         "\" is used up but not recorded; it comes back at the next start");
  if (ScaleDestroy* shrink = producer->getComponent<ScaleDestroy>())
    shrink->destroy = true;
  else
    scene().destroy(*producer);
}

// Unlike `Exchange`, this sends no report, and a "destroy1" in `str` uses up no producer here.
void ResourceClickExchange::ExchangeClick(const std::string& str) {
  if (const ResourcesController* ledger = findLedger(scene()))
    applyResourceList(*ledger, str, engine().log);
  else
    engine().log.warning("ResourceClickExchange: no ledger tagged \"" + std::string(kLedgerTag) +
                         "\"; \"" + str + "\" is not applied");
}

bool ResourceClickExchange::AddAndSave(const std::string& name) {
  return appendUsedUp(engine(), name, data);
}

void ResourceClickExchange::SendReportEvent(const std::string& str) {
  sendReport(engine(), ReportEvent::ResourceClickExchange, str);
}

}  // namespace farm
