/*
 * Turns a completed store purchase into a higher count on the ledger's label and in its saved
 * file. A known product is first checked for anything that keeps it pending; then the label is
 * raised, the coming save is recorded with the store, the counts are saved and the transaction is
 * finished. Until that last step the purchase is still open.
 */
#include "services/purchase_source.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/engine.h"
#include "services/report_events.h"
#include "state/counts.h"
#include "state/resources.h"
#include "state/resources_controller.h"

namespace farm {
namespace {

struct Product {
  std::string_view id;
  bool money;  // else rubies
  std::int32_t amount;
};

constexpr std::array<Product, 8> kProducts = {{
    {"money_1000", true, 1000},
    {"money_10000", true, 10000},
    {"money_30000", true, 30000},
    {"money_60000", true, 60000},
    {"money_150000", true, 150000},
    {"rubies_100", false, 100},
    {"rubies_1000", false, 1000},
    {"rubies_3000", false, 3000},
}};

// Points into the constant table, so the result stays valid; null for an id that is not listed.
const Product* findProduct(std::string_view id) {
  const auto found = std::ranges::find(kProducts, id, &Product::id);
  return found == kProducts.end() ? nullptr : &*found;
}

// The component that keeps the counts in their file, on the ledger's object.
Resources* findResources(const Scene& scene) {
  const ResourcesController* ledger = findLedger(scene);
  return ledger ? ledger->gameObject().getComponent<Resources>() : nullptr;
}

}  // namespace

void PurchaseSource::visit(FieldVisitor& v) {
  v("moneyText", moneyText);
  v("rubiesText", rubiesText);
}

// The store holds a plain pointer to this component from here on, which is why the destructor has
// to withdraw it. A component that never started has no store_ and skips that.
void PurchaseSource::earlyStart() {
  store_ = &engine().store;
  store_->listen(this);
}

PurchaseSource::~PurchaseSource() {
  if (store_) store_->forget(this);
}

// Reports unknown ids too, and changes only the label: saving is left to purchaseCompleted.
void PurchaseSource::OnPurchaseComplete(const std::string& product) {
  SendReportEvent(product);
  if (const Product* bought = findProduct(product))
    AddPurchasedResources(bought->money, bought->amount);
}

void PurchaseSource::OnPurchaseFailure(const std::string& product, const std::string& reason) {
  engine().log.line("Purchase of product " + product + " failed because " + reason);
}

void PurchaseSource::AddPurchasedResources(bool money, int count) {
  if (Text* label = (money ? moneyText : rubiesText).get())
    addToLabel(*label, count, engine().log);
  else
    engine().log.warning(std::string("PurchaseSource: no ") + (money ? "moneyText" : "rubiesText"));
}

void PurchaseSource::SendReportEvent(const std::string& str) {
  sendReport(engine(), ReportEvent::Purchase, str);
}

void PurchaseSource::purchaseCompleted(const StorePurchase& purchase) {
  Log& log = engine().log;
  const Product* product = findProduct(purchase.product);
  if (!product) {
    // No wait could make an unknown id creditable, so it is reported and closed rather than left
    // pending.
    OnPurchaseComplete(purchase.product);
    store_->finish(purchase.transaction);
    return;
  }
  const std::string pending = "Purchase of product " + purchase.product + " stays pending: ";
  if (const std::string why = whyPending(product->money); !why.empty()) {
    log.line(pending + why);
    return;
  }
  // whyPending has just returned empty, which vouches for this label and for the Resources
  // component dereferenced below.
  Text& label = *(product->money ? moneyText : rubiesText);
  // Kept so that the label can be put back if the credit cannot be recorded.
  const std::string uncredited = label.text;
  OnPurchaseComplete(purchase.product);
  Resources& counts = *findResources(scene());
  // Asked for after the label has changed, so that the record describes the save with the credit
  // in it: a label at 500 stands at 1500 after money_1000.
  const std::optional<Resources::Change> save = counts.nextSave();
  if (!save ||
      !store_->beginCredit(purchase.transaction, {save->path, save->before, save->after})) {
    // Unrecorded, the credit would come again with the purchase at the next start.
    label.text = uncredited;
    log.line(pending + "its credit could not be recorded, and is taken back");
    return;
  }
  // Recorded, saved, finished, in that order: finishing before the save could lose the credit if
  // the game stopped in between.
  counts.Save();
  store_->finish(purchase.transaction);
}

std::string PurchaseSource::whyPending(bool money) {
  const Resources* resources = findResources(scene());
  if (!resources || !resources->loaded()) return "the counts have not been loaded";
  const Text* label = (money ? moneyText : rubiesText).get();
  if (!label) return std::string("there is no ") + (money ? "moneyText" : "rubiesText");
  if (!parseCount(label->text))
    return "the label \"" + label->gameObject().name() + "\" holds no count (\"" + label->text +
           "\")";
  return "";
}

}  // namespace farm
