#pragma once
#include <string>

#include "platform/component.h"

namespace farm {

// The store's button for one product: "StoreButton.Purchase" opens the store's purchase dialog
// for its `productId`.
class StoreButton : public Component {
 public:
  static constexpr std::string_view typeName = "StoreButton";
  static void operations(Operations<StoreButton>& o) { o("Purchase", &StoreButton::Purchase); }
  void visit(FieldVisitor& v) override { v("productId", productId); }
  void Purchase();

  std::string productId;
};

}  // namespace farm
