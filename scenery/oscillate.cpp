/*
 * Sets the object's position or rotation each frame from the pose it had at the start plus the
 * wave's present value, so rounding errors do not pile up.
 */
#include "scenery/oscillate.h"

#include <cmath>
#include <numbers>

#include "platform/engine.h"

namespace farm {

void Oscillate::visit(FieldVisitor& v) {
  v("axis", axis);
  v("amplitude", amplitude);
  v("period", period);
  v("phase", phase);
  v("randomPhase", randomPhase);
  v("turn", turn);
  if (!(period > 0)) v.refuse("period", "must be more than 0");
  // A zero axis could not be normalised in frameStep.
  if (!(glm::length(axis) > 0)) v.refuse("axis", "must not be zero");
}

void Oscillate::earlyStart() {
  restPosition_ = transform().localPosition();
  restRotation_ = transform().localRotation();
  if (randomPhase) phase = engine().scenery.range(0.0f, 1.0f);
}

float Oscillate::offset() const {
  // Whole turns are dropped before the sine: 2.5 seconds at period 2 and phase 0 is 1.25 turns,
  // taken as 0.25, the crest.
  const double turns = elapsed_ / period + phase;
  return amplitude * float(std::sin(2 * std::numbers::pi * (turns - std::floor(turns))));
}

void Oscillate::frameStep() {
  elapsed_ += engine().clock.frameTime();
  const Vector3 along = glm::normalize(axis);
  if (turn)
    transform().setLocalRotation(restRotation_ * glm::angleAxis(glm::radians(offset()), along));
  else
    transform().setLocalPosition(restPosition_ + along * offset());
}

}  // namespace farm
