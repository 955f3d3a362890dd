#pragma once
// Sways its object to and fro along `axis` (or, with `turn`, about it), from where the scene put
// it, by `amplitude` world units (or degrees) on a sine of `period` seconds: ducks bobbing on the
// pond, crowns swaying in the wind. `phase` is the fraction of a period the wave starts at; with
// `randomPhase` the engine's scenery generator draws it, so that a row of trees does not sway as
// one.
#include <string_view>

#include "platform/component.h"

namespace farm {

class Oscillate : public Component {
 public:
  static constexpr std::string_view typeName = "Oscillate";
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  void frameStep() override;

  Vector3 axis{0.0f, 1.0f, 0.0f};  // in the parent's space
  float amplitude = 0.1f;
  float period = 2;
  float phase = 0;
  bool randomPhase = false;
  bool turn = false;

  float offset() const;  // the wave's value now, in world units or degrees

 private:
  Vector3 restPosition_{0.0f};
  Quaternion restRotation_ = kIdentityRotation;
  double elapsed_ = 0;
};

}  // namespace farm
