#include "field/save_objects.h"

#include "platform/engine.h"
#include "state/game_paths.h"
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
  ResourcesController* ledger =
      resources ? resources->getComponent<ResourcesController>() : nullptr;
  if (!ledger) {
    log.warning("SaveObjects: no ResourcesController on an object tagged \"" +
                std::string(kLedgerTag) + "\"");
    return;
  }
  if (ledger->name.empty()) {
    log.warning("nothing is staged, so nothing is added to the layout");
    return;
  }
  path = gameFilePath(engine(), GameFile::Save);
  std::optional<LayoutRecords> records = readLayout(engine(), path, data);
  if (!records) return;
  records->push_back({ledger->name, ledger->position, ledger->rotation});
  writeLayout(engine(), path, *records);
  ledger->clear = true;
}

}  // namespace farm
