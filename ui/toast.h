#pragma once
// A short notice for the player, such as why an action was refused: Show(text) puts the text on
// `label` and shows `panel` for `seconds`; a later Show replaces the notice and starts its time
// again.
#include <string>
#include <string_view>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/ui/text.h"

namespace farm {

class Toast : public Component {
 public:
  static constexpr std::string_view typeName = "Toast";
  static void operations(Operations<Toast>& o) { o("Show", &Toast::Show); }
  void visit(FieldVisitor& v) override;

  void Show(const std::string& text);

  ObjectRef panel;
  Ref<Text> label;
  float seconds = 2.5f;

 private:
  Routine hideLater();
};

}  // namespace farm
