/*
 * Adds one staged object to the layout by reading every record, appending one and writing the
 * whole list back. `start` has to run first, since `Save` finds the ledger through `resources`.
 */
#include "field/save_objects.h"

#include "platform/engine.h"
#include "state/resources_controller.h"

namespace farm {

void SaveObjects::visit(FieldVisitor& v) {
  v("all", all);
  v("path", path);
  v("data", data);
  v("resources", resources);
}

void SaveObjects::start() { resources = scene().findWithTag(kLedgerTag); }

void SaveObjects::Save() {
  Log& log = engine().log;
  ResourcesController* ledger = findLedger(resources);
  if (!ledger) {
    log.warning("SaveObjects: no ResourcesController on an object tagged \"" +
                std::string(kLedgerTag) + "\"");
    return;
  }
  if (ledger->name.empty()) {
    log.warning("nothing is staged, so nothing is added to the layout");
    return;
  }
  // Restore made the file when the scene started; the append does not make it again.
  std::optional<LayoutRecords> records = readLayout(engine(), path, data, {.create = false});
  // Going on without the old records would replace the layout with this one object.
  if (!records) return;
  records->push_back({ledger->name, ledger->position, ledger->rotation});
  // `clear` is raised only once the write reports success.
  if (writeLayout(engine(), path, data, *records)) ledger->clear = true;
}

}  // namespace farm
