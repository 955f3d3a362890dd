#pragma once
// Orders the supplies panel's tiles by the count each shows: the largest count takes the first
// place, the next the second, and so on; tiles without stock are hidden in the last places. The
// places are where the tiles stood when the panel started. A tile's count is the text of its
// last child that is not its "Image".
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/component.h"

namespace farm {

class SortingSupplies : public Component {
 public:
  static constexpr std::string_view typeName = "SortingSupplies";
  static void operations(Operations<SortingSupplies>& o) {
    o("SetCheck", &SortingSupplies::SetCheck);
  }
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  using T = Vector2;  // a place: world x and y in the panel's plane
  struct Item {
    std::int32_t count = 0;
    ObjectRef obj;
  };

  // Sorts, places and shows or hides the tiles. A tile whose count cannot be read leaves every
  // tile where it was, and the log says which.
  void SortUI();
  void SetCheck(bool status) { check = status; }  // false sorts again on the next frame

  std::vector<ObjectRef> supplies;
  bool check = false;  // sorted since the last request
  std::vector<T> transforms;

 private:
  std::optional<Item> entry(GameObject& tile);
};

}  // namespace farm
