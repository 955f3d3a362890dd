#pragma once
// Clears an object that stands in another when the scene starts: while the component lives, any
// volume overlapping its object removes the whole object. It lives through the first frame that
// has a physics step, so it hears that step's overlaps even when the first frame is shorter than a
// physics step, and then removes itself.
#include <string_view>

#include "platform/component.h"

namespace farm {

class GenerateCheck : public Component {
 public:
  static constexpr std::string_view typeName = "GenerateCheck";
  void physicsStep() override { stepped_ = true; }
  void frameStep() override;
  void onOverlapBegin(Collider&) override { clear(); }
  void onOverlapStay(Collider&) override { clear(); }

 private:
  void clear();
  bool stepped_ = false;  // a physics step has run, and told its overlaps
};

}  // namespace farm
