#pragma once
#include <string>

#include "platform/component.h"

namespace farm {

// A text label. Counts are kept as the text of labels, so this is where the game's numbers live.
class Text : public Component {
 public:
  static constexpr std::string_view typeName = "Text";
  void visit(FieldVisitor& v) override {
    v("text", text);
    v("color", color);
    v("fontSize", fontSize);
    v("alignment", alignment);
    if (!(fontSize > 0)) v.refuse("fontSize", "must be more than 0");
    if (alignment != "left" && alignment != "center" && alignment != "right")
      v.refuse("alignment", "expected \"left\", \"center\" or \"right\"");
  }

  std::string text;
  Color color{0.1f, 0.1f, 0.1f, 1.0f};
  float fontSize = 24;
  std::string alignment = "center";  // "left", "center" or "right"
};

}  // namespace farm
