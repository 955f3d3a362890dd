#pragma once
// Rays, layer masks and ray hits, shared by the camera and the physics world.
#include <cstdint>
#include <limits>

#include "platform/math.h"

namespace farm {

class Collider;
class GameObject;

struct Ray {
  Vector3 origin{0.0f};
  Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
  Vector3 at(float distance) const { return origin + direction * distance; }
};

// One bit per object layer (GameObject::layer(), 0..31).
using LayerMask = std::uint32_t;
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr LayerMask layerBit(int layer) { return LayerMask(1) << layer; }
inline constexpr LayerMask kAllLayers = ~LayerMask(0);
// What a ray meets unless told otherwise: every layer but "ignore raycast".
inline constexpr LayerMask kDefaultRaycastLayers = kAllLayers & ~layerBit(kIgnoreRaycastLayer);
inline constexpr float kUnbounded = std::numeric_limits<float>::infinity();

// The nearest volume a ray met. The pointers are good until the scene next changes; hold an
// ObjectRef to keep an object across frames.
struct RaycastHit {
  Vector3 point{0.0f};
  Vector3 normal{0.0f};  // of the surface, pointing back towards the ray
  float distance = 0;    // from the ray's origin
  Collider* collider = nullptr;
  GameObject* colliderObject = nullptr;  // the object the volume is on
  GameObject* bodyObject = nullptr;      // the object of the volume's body; null without one
  // The object reported as hit: the body's object when the volume belongs to a body, otherwise
  // the volume's own object.
  GameObject* object() const { return bodyObject ? bodyObject : colliderObject; }
  bool operator==(const RaycastHit&) const = default;
};

}  // namespace farm
