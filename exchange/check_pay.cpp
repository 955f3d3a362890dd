/*
 * Covers `block` while the ledger falls short of one of up to four prices, each written as JSON.
 * Every frame compares the money text and the texts of the priced resources' labels with those of
 * the last completed check, and only a difference leads to a new one. A check that meets an
 * unreadable price or count gives no verdict, leaves the cover alone and is repeated on the next
 * frame.
 */
#include "exchange/check_pay.h"

#include "platform/engine.h"
#include "state/counts.h"
#include "state/json_helper.h"
#include "state/resources_controller.h"

namespace farm {

void CheckPay::visit(FieldVisitor& v) {
  v("block", block);
  v("payA", payA);
  v("payB", payB);
  v("payC", payC);
  v("payD", payD);
  v("status", status);
  v("money", money);
  v("currentMoney", currentMoney);
  v("resources", resources);
}

void CheckPay::start() {
  resources = scene().findWithTag(kLedgerTag);
  // Comes after the ledger lookup, since the texts are gathered through `resources`.
  currentPrices_ = priceTexts();
}

// The first frame checks unless the money label reads "-1", the text `currentMoney` starts with.
void CheckPay::frameStep() {
  const std::string moneyText = money ? money->text : "";
  const std::string prices = priceTexts();
  if (moneyText == currentMoney && prices == currentPrices_) return;
  if (!CheckPay1()) return;  // tried again next frame
  currentMoney = moneyText;
  currentPrices_ = prices;
}

bool CheckPay::CheckPay1() {
  int shortfalls = 0;
  for (const std::string* line : {&payA, &payB, &payC, &payD}) {
    const std::optional<int> lineShortfalls = Check(*line);
    if (!lineShortfalls) return false;
    shortfalls += *lineShortfalls;
  }
  if (!block) {
    engine().log.warning("CheckPay on \"" + gameObject().name() + "\": no cover to show or hide");
    // Counts as completed, so the warning returns with the next change of text and not on every
    // frame.
    return true;
  }
  block->transform().setLocalScale(shortfalls > 0 ? Vector3(1.0f) : Vector3(0.0f, 1.0f, 1.0f));
  return true;
}

std::optional<int> CheckPay::Check(const std::string& pay) {
  // An empty line is an unused price and never falls short.
  if (pay.empty()) return 0;
  Log& log = engine().log;
  Resource price;
  std::string error;
  if (!fromJsonText(pay, price, error)) {
    log.warning("CheckPay on \"" + gameObject().name() + "\": the price " + pay +
                " cannot be read: " + error);
    return std::nullopt;
  }
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) return 0;
  int shortfalls = 0;
  for (const Text* label : ledger->labelsNamed(price.name)) {
    const std::optional<std::int32_t> count = labelCount(*label, log);
    if (!count) return std::nullopt;
    // A price of 5 is short at 4 and met at 5. Each label of that name is judged by itself, and a
    // name without labels adds no shortfall.
    if (*count < price.count) {
      log.line(label->text);
      ++shortfalls;
    }
  }
  return shortfalls;
}

std::string CheckPay::priceTexts() const {
  const ResourcesController* ledger = findLedger(resources);
  if (!ledger) return "";
  std::string texts;
  for (const std::string* line : {&payA, &payB, &payC, &payD}) {
    Resource price;
    std::string error;
    // Unreadable prices are skipped silently here; `Check` is the one that logs them.
    if (line->empty() || !fromJsonText(*line, price, error)) continue;
    // The line break keeps neighbouring labels apart: without it, "1" and "23" would look the same
    // as "12" and "3", and the change would be missed.
    for (const Text* label : ledger->labelsNamed(price.name)) texts += label->text + "\n";
  }
  return texts;
}

}  // namespace farm
