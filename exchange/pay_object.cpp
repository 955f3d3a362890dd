/*
 * Takes an object's price on its first frame, then waits until the object is no longer staged.
 * While staged it stays attached, because `paidFrom_` tells `onDestroy` which labels to pay back.
 * Once `SetData` is gone the component removes itself, and `onDestroy` then returns early, so the
 * price stays paid.
 */
#include "exchange/pay_object.h"

#include "exchange/set_data.h"
#include "platform/engine.h"
#include "state/counts.h"
#include "state/resources_controller.h"

namespace farm {

void PayObject::visit(FieldVisitor& v) {
  v("money", money);
  v("resources", resources);
  v("info", info);
}

void PayObject::start() {
  resources = scene().findWithTag(kLedgerTag);
  info = scene().findWithTag(kInfoTag);
}

void PayObject::frameStep() {
  if (!charged_) return charge();
  if (!staged()) scene().removeComponent(*this);  // the layout has it: the price stays paid
}

void PayObject::charge() {
  charged_ = true;
  Log& log = engine().log;
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger || !ledger->pay) {
    if (!ledger) log.warning("PayObject: no ledger, so \"" + gameObject().name() + "\" is free");
    scene().removeComponent(*this);
    return;
  }
  // Every label that holds enough pays the full price: 50 rubies less 30 leaves 20.
  for (Text* label : ledger->labelsNamed(kRubies)) {
    const std::optional<std::int32_t> rubies = labelCount(*label, log);
    if (!rubies || *rubies < money) continue;
    label->text = std::to_string(*rubies - money);
    paidFrom_.emplace_back(&label->gameObject());
  }
  if (!paidFrom_.empty()) {
    if (!staged()) scene().removeComponent(*this);
    return;
  }
  if (info) info->transform().setLocalScale(Vector3(2.0f));
  // `paidFrom_` is empty here, so `onDestroy` has nothing to give back.
  scene().destroy(gameObject());
}

bool PayObject::staged() const {
  const SetData* staging = gameObject().getComponent<SetData>();
  return staging && !staging->removed();
}

void PayObject::onDestroy() {
  if (!staged()) return;
  for (const Ref<Text>& label : paidFrom_)
    if (label) addToLabel(*label, money, engine().log);
}

}  // namespace farm
