/*
 * Keeps a set of the volumes that block the tile: overlap begins add to it and overlap ends take
 * from it. The colour and `colliding` change with the set, and SpawnBuildings reads `colliding`
 * before it places a building.
 */
#include "construction/production_tile.h"

#include "construction/placement_helpers.h"
#include "platform/physics/collider.h"

namespace farm {

void ProductionTile::visit(FieldVisitor& v) {
  v("tileMaterial", tileMaterial);
  v("collisionLayers", collisionLayers);
  v("noCollisionColor", noCollisionColor);
  v("collisionColor", collisionColor);
  v("colliding", colliding);
  checkLayers(v, "collisionLayers", collisionLayers);
}

void ProductionTile::start() {
  Renderer* own = gameObject().getComponent<Renderer>();
  if (own && tileMaterial) {
    own->color = tileMaterial->color;
    own->tintColor = tileMaterial->tintColor;
  }
  SetColor(noCollisionColor);
}

void ProductionTile::SetColor(Color c) {
  if (Renderer* own = gameObject().getComponent<Renderer>()) own->setColor("_TintColor", c);
}

void ProductionTile::onOverlapBegin(Collider& other) {
  GameObject& object = other.gameObject();
  if (!(layerMask(collisionLayers) & layerBit(object.layer()))) return;
  // The grid is parented under the building's root, so a volume with the same root belongs to the
  // building being placed.
  if (&rootOf(object) == &rootOf(gameObject())) return;
  blocking_.insert(other.serial());
  SetColor(collisionColor);
  colliding = true;
}

void ProductionTile::onOverlapEnd(Collider& other) {
  // A volume that was never counted erases nothing and must not reset the tile.
  if (blocking_.erase(other.serial()) == 0 || !blocking_.empty()) return;
  SetColor(noCollisionColor);
  colliding = false;
}

}  // namespace farm
