#pragma once
// A buy button's price check: up to four price lines, each the count of one resource that the
// player must hold ({"name": "money", "count": 30}). While a line falls short, the button's cover
// is shown over it (scale 1, 1, 1); when every line can be paid it is squashed to no width (0, 1,
// 1), so the button under it takes presses. The check runs again whenever the money label or a
// label named in a price line changes its text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"
#include "state/resources.h"

namespace farm {

class CheckPay : public Component {
 public:
  static constexpr std::string_view typeName = "CheckPay";
  static void operations(Operations<CheckPay>& o) { o("SetStatus", &CheckPay::SetStatus); }
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  // One price line: the resource and how much of it the player must hold, read as a pay request.
  using Resource = Resources::Resource;

  // Shows or hides the cover; false, logged, when a line or a label cannot be read, and the cover
  // is then left as it was.
  bool CheckPay1();
  // How many labels of the line's resource hold less than it asks; 0 for an empty line, nullopt,
  // logged, when the line or a label's count cannot be read.
  std::optional<int> Check(const std::string& pay);
  void SetStatus(bool st) { status = st; }

  ObjectRef block;  // the cover
  std::string payA, payB, payC, payD;
  bool status = false;
  Ref<Text> money;                  // watched: a change of its text checks again
  std::string currentMoney = "-1";  // its text at the last check
  ObjectRef resources;              // the ledger

 private:
  std::string priceTexts() const;  // the texts of the labels the lines name, at this moment
  std::string currentPrices_;      // those texts at the last check (or when the scene started)
};

}  // namespace farm
