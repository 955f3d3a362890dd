/*
 * Polls the ledger's move flag each frame and calls `show` only when the button's `check`
 * disagrees, while the label is rewritten every frame. `show` goes through `MoveColor::Check`,
 * which writes the same value back to the ledger and brings `check` into agreement.
 */
#include "field/move_mode_look.h"

#include "field/move_color.h"
#include "field/moving_ui.h"
#include "platform/scene.h"
#include "platform/ui/text.h"
#include "state/resources_controller.h"

namespace farm {

void MoveModeLook::visit(FieldVisitor& v) {
  v("overlay", overlay);
  v("onText", onText);
  v("offText", offText);
}

void MoveModeLook::start() {
  if (const ResourcesController* ledger = findLedger(scene())) show(ledger->moving);
}

void MoveModeLook::frameStep() {
  const ResourcesController* ledger = findLedger(scene());
  if (!ledger) return;
  const MoveColor* color = gameObject().getComponent<MoveColor>();
  // Without a MoveColor there is nothing to compare, so after `start` only the label follows the
  // mode.
  if (color && color->check != ledger->moving) show(ledger->moving);
  Text* label = gameObject().getComponent<Text>();
  const std::string& text = ledger->moving ? onText : offText;
  // An empty text leaves the label as it was.
  if (label && !text.empty()) label->text = text;
}

void MoveModeLook::show(bool on) {
  if (MoveColor* color = gameObject().getComponent<MoveColor>()) {
    color->Check(on);
    if (!on) setImageColor(gameObject(), kDimmedWhite);  // at once, not a frame later
  }
  if (MovingUI* pressed = gameObject().getComponent<MovingUI>()) {
    pressed->status = !on;  // what its next press does: shrink it while the mode is off
    transform().setLocalScale(Vector3(on ? MovingUI::kPressedScale : 1.0f));
  }
  if (overlay) overlay->setActive(on);
}

}  // namespace farm
