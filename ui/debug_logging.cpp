/*
 * Writes pointer and touch events to the engine's log. Position polls the input every frame, while
 * OnTouchObject logs when one of its methods is called.
 */
#include "ui/debug_logging.h"

#include <charconv>

#include "platform/engine.h"

namespace farm {

void Position::frameStep() {
  const Input& input = engine().input;
  if (!input.buttonDown(PointerButton::Primary)) return;
  engine().log.line("111111111111");
  char x[32];
  // to_chars writes no terminating zero, so the end pointer it returns bounds the text.
  engine().log.line({x, std::to_chars(x, x + sizeof x, input.pointer().x).ptr});
}

void OnTouchObject::OnTouchDown() { engine().log.line("OnTouchDown"); }

void OnTouchObject::OnTouchUp() { engine().log.line("OnTouchUp"); }

void OnTouchObject::OnTouchDrag() { engine().log.line("OnTouchDrag"); }

void OnTouchObject::onPointerDown() { engine().log.line("OnMouseDown"); }

}  // namespace farm
