#pragma once
// Small effects of things on the field: a text that faces the camera, a particle system that
// starts green, and an object that spins about its own axes.
#include "platform/component.h"

namespace farm {

// Every frame its `_text` object takes the main camera's rotation.
class Rotate3DText : public Component {
 public:
  static constexpr std::string_view typeName = "Rotate3DText";
  void visit(FieldVisitor& v) override { v("_text", _text); }
  void frameStep() override;
  ObjectRef _text;
};

// When the scene starts, its object's particle system starts its particles opaque green.
class AnimationColor : public Component {
 public:
  static constexpr std::string_view typeName = "AnimationColor";
  void start() override;
};

// Turns its object by `vector` degrees a second about its own x, y and z axes.
class DragAnimation : public Component {
 public:
  static constexpr std::string_view typeName = "DragAnimation";
  void visit(FieldVisitor& v) override { v("vector", vector); }
  void frameStep() override;
  Vector3 vector{0.0f};
};

}  // namespace farm
