#pragma once
// Tells producers from decoration: over every producer of the scene (an object with a volume
// whose name holds a resource list and no location part) floats a small icon of what a tap on
// it gives, a clone of the first of `images` whose resource the list gives a positive amount of.
// The icons are clones under this object, named by resource ("money icon"), laid out on its canvas
// every frame `lift` units above
// the top of their producer's volume; an icon hides while its producer is inactive, off the screen
// or no longer a producer (a used-up one loses its name as it shrinks away). Producers that come
// into the scene later get none.
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace farm {

class ProducerIcons : public Component {
 public:
  static constexpr std::string_view typeName = "ProducerIcons";
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  std::vector<ObjectRef> images;  // templates named by resource, as the exchange panel's
  float lift = 14;

 private:
  struct Shown {
    ObjectRef producer;
    ObjectRef icon;
  };
  const GameObject* imageFor(const GameObject& object) const;
  void place(const Shown& shown) const;

  std::vector<Shown> shown_;
};

}  // namespace farm
