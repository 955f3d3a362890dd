/*
 * Scales objects along half a sine wave after a press. onPointerDown() records what swells and its
 * resting scale, and frameStep() rescales it until the time is up. A non-empty `swelling_` is what
 * marks a bounce as running.
 */
#include "ui/press_bounce.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace farm {

void PressBounce::visit(FieldVisitor& v) {
  v("amplitude", amplitude);
  v("duration", duration);
  v("children", children);
  if (!(duration > 0)) v.refuse("duration", "must be more than 0");
}

void PressBounce::onPointerDown() {
  if (engine().uiTookPress()) return;  // the press is the interface's over the object
  elapsed_ = 0;
  // Recording again in mid-bounce would take a swollen scale for the resting one.
  if (bouncing()) return;  // pressed again: from the start, back to the same scales
  if (!children) swelling_.push_back({&gameObject(), transform().localScale()});
  if (children)
    for (GameObject* child : transform().children())
      swelling_.push_back({child, child->transform().localScale()});
}

void PressBounce::frameStep() {
  if (!bouncing()) return;
  elapsed_ += float(engine().clock.frameTime());
  if (elapsed_ >= duration) {
    // A last step at factor 1 restores the resting scales, wherever the previous frame left the
    // curve.
    scaleAll(1);
    swelling_.clear();
    return;
  }
  // With the defaults the factor peaks at 1.15 after 0.15 seconds.
  scaleAll(1 + amplitude * std::sin(std::numbers::pi_v<float> * elapsed_ / duration));
}

void PressBounce::scaleAll(float factor) const {
  for (const Swelling& s : swelling_)
    if (GameObject* object = s.object.get()) object->transform().setLocalScale(s.rest * factor);
}

}  // namespace farm
