#pragma once
// A UI icon the player drags across the screen: a seed, or the harvest tool. While it is held the
// field controller knows the seed chosen (`selectedPlant`) or that harvesting is on, and the crop
// beds the pointer passes over react. Every release of the primary pointer sends every icon home
// and clears what they set, whether or not it was held.
#include <string_view>

#include "platform/component.h"

namespace farm {

class Move2DUI : public Component {
 public:
  static constexpr std::string_view typeName = "Move2DUI";
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  // True when the pointer is outside the icon's box: its rectangle's full width and height taken
  // as half-extents around its position, edges excluded.
  bool CheckClick() const;

  bool isHarvest = false;  // the harvest tool, not a seed
  bool move = false;       // being dragged
  Vector2 pos{0.0f};       // home: the icon's local position at start
  float width = 0;         // of its UI rectangle on the screen, as last measured
  float height = 0;
  ObjectRef resources;
  ObjectRef plant;

 private:
  void measure();
  Vector2 screenPosition() const;
  void moveTo(Vector2 screen);
  void pickUp();
  void drop();
  void setHeld(bool held) const;  // the shared state an icon in hand sets
};

}  // namespace farm
