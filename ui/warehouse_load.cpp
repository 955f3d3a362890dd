/*
 * Starts an endless copying routine on a frame that finds `status` false; each pass looks up the
 * ledger and matches labels to its counts by object name.
 */
#include "ui/warehouse_load.h"

#include "platform/engine.h"
#include "state/resources_controller.h"

namespace farm {

void WarehouseLoad::visit(FieldVisitor& v) {
  v("list", list);
  v("status", status);
  v("resources", resources);
}

void WarehouseLoad::frameStep() {
  if (status) return;
  engine().log.line("---------------------------------99");
  startRoutine(Refresh());
  status = true;
}

Routine WarehouseLoad::Refresh() {
  for (;;) {
    refresh();
    co_await seconds(1);
  }
}

// The texts are copied as they are, not read as counts.
void WarehouseLoad::refresh() {
  resources = scene().findWithTag(kLedgerTag);
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) {
    engine().log.warning("WarehouseLoad: no ledger tagged \"" + std::string(kLedgerTag) +
                         "\"; the panel's counts are not refreshed");
    // Gives up this pass only; the routine tries again a second later.
    return;
  }
  for (const Ref<Text>& label : list) {
    if (!label) continue;
    // With several matches the last text stays; with none the label is unchanged.
    for (const Text* count : ledger->labelsNamed(label.gameObject()->name()))
      label->text = count->text;
  }
}

}  // namespace farm
