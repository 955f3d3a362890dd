#include "platform/ui/pointer_events.h"

#include "platform/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_raycaster.h"

namespace farm {
namespace {

Button* buttonUnder(const Engine& engine) {
  const auto elements = uiElementsAt(*engine.scene(), engine.input.pointer());
  if (elements.empty()) return nullptr;
  for (GameObject* o = &elements.front()->gameObject(); o; o = o->transform().parent())
    if (auto* button = o->getComponent<Button>(); button && button->enabled()) return button;
  return nullptr;
}

}  // namespace

void PointerEvents::dispatch(Engine& engine) {
  if (engine.input.buttonDown(PointerButton::Primary)) press(engine);
  if (engine.input.buttonUp(PointerButton::Primary)) release(engine);
}

void PointerEvents::press(Engine& engine) {
  pressed_ = {};
  if (Button* button = buttonUnder(engine)) {
    pressed_ = &button->gameObject();
    return;
  }
  const auto& hit = engine.pointerHit();
  if (!hit) return;
  GameObject& object = *hit->colliderObject;
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (c.enabled() && !c.removed() && object.activeInHierarchy()) c.onPointerDown();
  }
}

void PointerEvents::release(Engine& engine) {
  const GameObject* pressed = pressed_.get();
  pressed_ = {};
  const Button* button = buttonUnder(engine);
  if (pressed && button && &button->gameObject() == pressed) button->click();
}

}  // namespace farm
