/*
 * Compares two count labels each frame and scales the button to match.
 */
#include "exchange/check_input.h"

#include "platform/engine.h"
#include "state/counts.h"

namespace farm {

void CheckInput::visit(FieldVisitor& v) {
  v("input", input);
  v("count", count);
  v("button", button);
  v("check", check);
}

void CheckInput::frameStep() {
  if (!input || !count || !button) return;
  Log& log = engine().log;
  const std::optional<std::int32_t> stock = labelCount(*input, log);
  const std::optional<std::int32_t> price = stock ? labelCount(*count, log) : std::nullopt;
  // When either label holds no count, `check` and the button stay as the last comparison left
  // them.
  if (!price) return;
  // An equal stock is enough: 10 against a price of 10 hides the button.
  check = *stock >= *price;
  button->transform().setLocalScale(check ? Vector3(0.0f) : Vector3(1.0f));
}

}  // namespace farm
