#pragma once
// Shows a price written as a change ("-30") as the amount to hold ("30"): every frame `count`
// takes the text of `input` with every "-" removed.
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class Contrary : public Component {
 public:
  static constexpr std::string_view typeName = "Contrary";
  void visit(FieldVisitor& v) override {
    v("input", input);
    v("count", count);
  }
  void frameStep() override;

  Ref<Text> input;
  Ref<Text> count;
};

}  // namespace farm
