#pragma once
// A price display's notice: every frame it compares a stock (`input`) with a price (`count`),
// both labels holding counts, and shows `button` (scale 1, 1, 1) while the stock is short,
// hiding it (scale 0, 0, 0) otherwise.
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class CheckInput : public Component {
 public:
  static constexpr std::string_view typeName = "CheckInput";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  Ref<Text> input;
  Ref<Text> count;
  ObjectRef button;
  bool check = false;  // the stock covered the price at the last comparison
};

}  // namespace farm
