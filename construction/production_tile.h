#pragma once
// One tile of the grid under a building being placed. It takes the no-collision colour, and the
// collision colour while a volume on its collision layers overlaps it; volumes of its own
// building never count. It keeps each blocking volume until that one leaves, so a tile over two
// things still blocks when one of them goes.
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/render/renderer.h"

namespace farm {

class ProductionTile : public Component {
 public:
  static constexpr std::string_view typeName = "ProductionTile";
  void visit(FieldVisitor& v) override;
  void start() override;
  void onOverlapBegin(Collider& other) override;
  void onOverlapEnd(Collider& other) override;

  void SetColor(Color c);  // the tile's own material's "_TintColor"

  Ref<Renderer> tileMaterial;  // whose colours the tile's own material takes when it starts
  std::vector<std::int32_t> collisionLayers;
  Color noCollisionColor{1.0f};
  Color collisionColor{1.0f};
  bool colliding = false;  // read by the placement; written only here

 private:
  std::set<std::uint64_t> blocking_;  // the volumes (by serial) that make it collide
};

}  // namespace farm
