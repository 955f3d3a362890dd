#pragma once
// Credits bought currency. The store delivers each completed purchase (store.h); its product id
// names an amount of money or rubies (the product table), which is reported, added to the
// ledger's label and saved at once, through the store's journal, so that it is credited exactly
// once even when the game is killed on the way. A purchase waits, still pending, while the
// counts have not been loaded or the label holds no count; an id outside the table is reported,
// credits nothing and is finished.
#include <string>

#include "platform/component.h"
#include "platform/store.h"
#include "platform/ui/text.h"

namespace farm {

class PurchaseSource : public Component, public StoreListener {
 public:
  static constexpr std::string_view typeName = "PurchaseSource";
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  ~PurchaseSource() override;

  void OnPurchaseComplete(const std::string& product);  // reports, then credits the product
  void OnPurchaseFailure(const std::string& product, const std::string& reason);
  void AddPurchasedResources(bool money, int count);
  void SendReportEvent(const std::string& str);

  void purchaseCompleted(const StorePurchase& purchase) override;
  void purchaseFailed(const std::string& product, const std::string& reason) override {
    OnPurchaseFailure(product, reason);
  }

  Ref<Text> moneyText;
  Ref<Text> rubiesText;

 private:
  std::string whyPending(bool money);  // empty when a purchase can be credited
  StoreService* store_ = nullptr;      // listened to since the scene started
};

}  // namespace farm
