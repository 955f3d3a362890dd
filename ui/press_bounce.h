#pragma once
// Shows that its object was pressed: when the pointer goes down on it (not on the interface over
// it), the object swells a little and springs back to its own scale within `duration`. With
// `children` its children swell instead, each about its own place, and the object's own volume
// keeps its size (a placed object's trigger must not reach the ground it stands on).
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class PressBounce : public Component {
 public:
  static constexpr std::string_view typeName = "PressBounce";
  void visit(FieldVisitor& v) override;
  void onPointerDown() override;
  void frameStep() override;
  bool bouncing() const { return !swelling_.empty(); }

  float amplitude = 0.15f;  // the largest swell, as a part of the object's scale
  float duration = 0.3f;    // seconds
  bool children = false;

 private:
  struct Swelling {
    ObjectRef object;
    Vector3 rest;  // the scale to come back to
  };
  void scaleAll(float factor) const;

  std::vector<Swelling> swelling_;
  float elapsed_ = 0;
};

}  // namespace farm
