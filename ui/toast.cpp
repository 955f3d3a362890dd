/*
 * Shows a notice and leaves a timed routine to hide it.
 */
#include "ui/toast.h"

#include "platform/scene.h"

namespace farm {

void Toast::visit(FieldVisitor& v) {
  v("panel", panel);
  v("label", label);
  v("seconds", seconds);
  // Negated so that NaN is refused too.
  if (!(seconds > 0)) v.refuse("seconds", "must be more than 0");
}

void Toast::Show(const std::string& text) {
  if (Text* shown = label.get()) shown->text = text;
  if (panel) panel->setActive(true);
  // An earlier wait left running would hide the new notice too soon.
  scene().cancelRoutines(*this);
  startRoutine(hideLater());
}

Routine Toast::hideLater() {
  co_await farm::seconds(seconds);
  if (panel) panel->setActive(false);
}

}  // namespace farm
