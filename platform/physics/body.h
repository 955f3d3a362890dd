#pragma once
// A physics body: it gathers the volumes on its object and on the descendants that carry no body
// of their own (Collider::body), and moves the object by its velocities on every physics step.
// Bodies are kinematic: nothing pushes them; contacts are reported, not resolved.
#include <string_view>

#include "platform/component.h"

namespace farm {

class PhysicsWorld;

class Body : public Component {
 public:
  static constexpr std::string_view typeName = "Body";
  Body() = default;
  ~Body() override;
  void visit(FieldVisitor& v) override {
    v("velocity", velocity);
    v("angularVelocity", angularVelocity);
    v("kinematic", kinematic);
  }
  void earlyStart() override;  // joins the engine's physics world

  Vector3 velocity{0.0f};         // world units a second
  Vector3 angularVelocity{0.0f};  // degrees a second about the world axes
  bool kinematic = false;         // moved only by code: the velocities are not applied

  // One physics step of `seconds`: the object moves and turns by the velocities.
  void move(float seconds);

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // while registered
};

}  // namespace farm
