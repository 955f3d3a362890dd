#pragma once
// Watering by tapping: each tap on the object spends one of the ledger's water charges and makes
// the object larger by 0.5 on each axis. Every watering object gives the ledger one more charge
// each time it has run for more than 5 seconds since its last refill. An optional label over the
// object shows the charges.
#include <string_view>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

class ResourcesController;

class Watering : public Component {
 public:
  static constexpr std::string_view typeName = "Watering";
  static constexpr float kRefillSeconds = 5.0f;
  static constexpr float kGrowth = 0.5f;  // a tap's, on each axis
  void visit(FieldVisitor& v) override;
  void onPointerDown() override;
  void frameStep() override;  // AddWater(), then the label

  // Counts the frame's time towards the next refill; past 5 seconds the ledger gains a charge,
  // up to the 32-bit limit, and the count starts again from 0.
  void AddWater();

  Ref<Text> counter;                   // shows the charges over the object; none: not shown
  std::string caption = "Вода: ";      // before the count
  Vector2 counterOffset{0.0f, 24.0f};  // over the top of the object's volume, in canvas units

 private:
  ResourcesController* ledger();  // looked up on every use
  void showCounter(const ResourcesController& ledger);

  float addWaterTime = 0;
};

}  // namespace farm
