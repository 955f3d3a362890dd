#pragma once
// Shows over a growing crop bed how long it still needs: the bed under the pointer, or else the
// bed selected for moving while the move controls show. The label carries a `TimeHarvest`, which
// counts down to the bed's ripe moment; over a ripe bed it reads `ripeText`, and with no bed to
// show it is hidden.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

class Harvest;

class HarvestCountdown : public Component {
 public:
  static constexpr std::string_view typeName = "HarvestCountdown";
  void visit(FieldVisitor& v) override;
  void frameStep() override;

  ObjectRef label;                    // a UI element with a TimeHarvest and its Text
  std::string ripeText = "Созрело!";  // over a bed that can be harvested
  Vector2 offset{0.0f, 45.0f};        // from the bed's place on the screen, in canvas units

 private:
  Harvest* bedToShow() const;
  void show(const Harvest& bed, GameObject& shown);

  struct Counting {
    ObjectRef bed;
    std::int64_t ripeAt = 0;
    bool operator==(const Counting&) const = default;
  };
  std::optional<Counting> counting_;  // what the label counts down to now
};

}  // namespace farm
