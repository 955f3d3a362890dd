#include "platform/physics/body.h"

#include "platform/engine.h"

namespace farm {

Body::~Body() {
  if (world_) world_->remove(*this);
}

void Body::earlyStart() {
  if (!world_) engine().physics.add(*this);
}

void Body::move(float seconds) {
  if (kinematic) return;
  // Only a body that moves counts as a change, so resting bodies keep the ray cache warm.
  if (velocity != Vector3(0.0f))
    transform().setPosition(transform().position() + velocity * seconds);
  const float degrees = glm::length(angularVelocity) * seconds;
  if (degrees > 0) {
    const Quaternion turn = glm::angleAxis(glm::radians(degrees), glm::normalize(angularVelocity));
    transform().setRotation(glm::normalize(turn * transform().rotation()));
  }
}

}  // namespace farm
