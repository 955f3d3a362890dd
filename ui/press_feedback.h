#pragma once
// Shows that its object was pressed: when the pointer goes down on it (not on the interface over
// it), for `duration` the object swells by up to `swell` of its scale, or glows with its renderers
// (and those under it) up to `glow` brighter, and then comes back to how it was. A glow leaves
// every transform alone, for objects whose scales mean something: a placed object's trigger must
// not reach the ground, a crop's size is its growth.
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class Renderer;

class PressFeedback : public Component {
 public:
  static constexpr std::string_view typeName = "PressFeedback";
  void visit(FieldVisitor& v) override;
  void onPointerDown() override;
  void frameStep() override;
  bool answering() const { return elapsed_ >= 0; }

  float swell = 0;  // the largest swell, as a part of the object's scale
  float glow = 0;   // the largest brightening, as a part of the colours
  float duration = 0.3f;

 private:
  struct Glowing {
    Ref<Renderer> renderer;
    Color rest;  // its tint, come back to
  };
  void show(float strength);  // 0: as it was, 1: at the largest

  Vector3 restScale_{1.0f};
  std::vector<Glowing> glowing_;
  float elapsed_ = -1;  // since the press; below 0: none
};

}  // namespace farm
