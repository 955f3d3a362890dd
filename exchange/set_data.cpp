#include "exchange/set_data.h"

#include "platform/scene.h"
#include "state/resources_controller.h"

namespace farm {

void SetData::start() { resources = scene().findWithTag(kLedgerTag); }

void SetData::frameStep() {
  ResourcesController* ledger = findLedger(resources);
  if (!ledger) return;
  ledger->name = gameObject().name();
  ledger->position = transform().position();
  ledger->rotation = transform().rotation();
  if (!ledger->clear) return;
  // The layout has it: nothing is staged any more, so a later append cannot add it twice.
  scene().removeComponent(*this);
  ledger->clear = false;
  ledger->name.clear();
}

void SetData::onDestroy() {
  ResourcesController* ledger = findLedger(resources);
  if (ledger && ledger->name == gameObject().name()) ledger->name.clear();
}

}  // namespace farm
