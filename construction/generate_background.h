#pragma once
// Prepares the background objects when the scene starts: each gets the fixed id marker
// "[7000000" + its place in the list + "]" in place of its own, so that its name is the same on
// every run, and a random heading with a slight tilt (x and z within 3 degrees either way).
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class GenerateBackground : public Component {
 public:
  static constexpr std::string_view typeName = "GenerateBackground";
  void visit(FieldVisitor& v) override { v("list", list); }
  void start() override;

  std::vector<ObjectRef> list;
};

}  // namespace farm
