/*
 * Turns the primary pointer's press and release into button clicks or `onPointerDown` calls.
 * `press` remembers the button's object and `release` compares it with the one then under the
 * pointer.
 */
#include "platform/ui/pointer_events.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {
namespace {

Button* buttonOf(const std::vector<UIElement*>& elements) {
  // Only the front element is looked at, so one without a button above it hides any button behind.
  // A disabled button is passed over and the search goes on to its ancestors.
  if (elements.empty()) return nullptr;
  for (GameObject* o = &elements.front()->gameObject(); o; o = o->transform().parent())
    if (auto* button = o->getComponent<Button>(); button && button->enabled()) return button;
  return nullptr;
}

std::vector<UIElement*> elementsUnder(const Engine& engine) {
  return uiElementsAt(*engine.scene(), engine.input.pointer());
}

}  // namespace

void PointerEvents::dispatch(Engine& engine) {
  uiTookPress_ = false;
  if (engine.input.buttonDown(PointerButton::Primary)) press(engine);
  if (engine.input.buttonUp(PointerButton::Primary)) release(engine);
}

void PointerEvents::press(Engine& engine) {
  pressed_ = {};
  const auto elements = elementsUnder(engine);
  // Set for any element, button or not. A press on a plain panel therefore counts as the UI's and
  // still goes on to the volume below.
  uiTookPress_ = !elements.empty();
  if (Button* button = buttonOf(elements)) {
    pressed_ = &button->gameObject();
    return;
  }
  const auto& hit = engine.pointerHit();
  if (!hit) return;
  GameObject& object = *hit->colliderObject;
  // Size and state are read anew each round, because a handler may add or remove components or
  // deactivate the object.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.enabled() && !c.removed() && object.activeInHierarchy()) c.onPointerDown();
  }
}

void PointerEvents::release(Engine& engine) {
  const GameObject* pressed = pressed_.get();
  pressed_ = {};
  const Button* button = buttonOf(elementsUnder(engine));
  if (pressed && button && &button->gameObject() == pressed) button->click();
}

}  // namespace farm
