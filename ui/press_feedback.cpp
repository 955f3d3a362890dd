/*
 * Answers a press with a swell, a glow or both, following half a sine wave. onPointerDown()
 * records the resting scale and tints, and frameStep() passes a strength to show(), which computes
 * from those records, not from the current values. `elapsed_` holds both the progress and, when
 * negative, the idle state.
 */
#include "ui/press_feedback.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace farm {
namespace {

void collectRenderers(const GameObject& object, std::vector<const GameObject*>& found) {
  if (object.getComponent<Renderer>()) found.push_back(&object);
  for (const GameObject* child : object.transform().children()) collectRenderers(*child, found);
}

}  // namespace

void PressFeedback::visit(FieldVisitor& v) {
  v("swell", swell);
  v("glow", glow);
  v("duration", duration);
  if (!(duration > 0)) v.refuse("duration", "must be more than 0");
}

void PressFeedback::onPointerDown() {
  if (engine().uiTookPress()) return;  // the press is the interface's over the object
  // Must be read before `elapsed_` is reset, because answering() tests that very field.
  const bool again = answering();
  elapsed_ = 0;
  if (again) return;  // from the start, back to the same scale and colours
  restScale_ = transform().localScale();
  glowing_.clear();
  std::vector<const GameObject*> renderers;
  // Without a glow the list stays empty, so show() touches no tint.
  if (glow != 0) collectRenderers(gameObject(), renderers);
  for (const GameObject* object : renderers)
    glowing_.push_back({object, object->getComponent<Renderer>()->tintColor});
}

void PressFeedback::frameStep() {
  if (!answering()) return;
  elapsed_ += float(engine().clock.frameTime());
  if (elapsed_ >= duration) {
    // Strength 0 restores the recorded values before the answer is marked as over.
    show(0);
    elapsed_ = -1;
    return;
  }
  show(std::sin(std::numbers::pi_v<float> * elapsed_ / duration));
}

void PressFeedback::show(float strength) {
  // Skipped without a swell, so a scale that changes during the glow is not overwritten.
  if (swell != 0) transform().setLocalScale(restScale_ * (1 + swell * strength));
  // The alpha is kept: with `glow` 0.5 at full strength a channel of 0.4 becomes 0.6 and the
  // opacity stays.
  for (const Glowing& g : glowing_)
    if (Renderer* renderer = g.renderer.get())
      renderer->tintColor = Color(Vector3(g.rest) * (1 + glow * strength), g.rest.a);
}

}  // namespace farm
