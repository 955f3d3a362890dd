#pragma once
// A physics volume on a scene object: a box or a sphere placed at `center` in the object's own
// space, scaled by the object's world scale and turned with it. Volumes take part in ray casts
// and in the overlap and contact notifications of the engine's physics world (physics_world.h)
// while their object is active and the component enabled.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/component.h"
#include "platform/physics/ray.h"

namespace farm {

class Body;
class PhysicsWorld;

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center{0.0f};
  Vector3 extents{0.0f};  // half the size
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};

class Collider : public Component {
 public:
  static constexpr std::string_view typeName = "Collider";
  enum class Shape { Box, Sphere };

  // Where the volume is in the world now.
  struct Volume {
    Shape shape = Shape::Box;
    Vector3 center{0.0f};
    Quaternion rotation = kIdentityRotation;
    Vector3 halfExtents{0.5f};  // a box's
    float radius = 0.5f;        // a sphere's
    Bounds bounds() const;
    // The distance along the ray to the surface and the surface's normal there; none when the
    // ray misses or starts inside.
    std::optional<std::pair<float, Vector3>> raycast(const Ray& ray) const;
    bool operator==(const Volume&) const = default;
  };

  Collider() = default;
  ~Collider() override;
  void visit(FieldVisitor& v) override;
  void earlyStart() override;  // joins the engine's physics world

  Shape shape() const { return shape_; }
  Vector3 center() const { return center_; }
  Vector3 size() const { return size_; }    // a box's, before scaling
  float radius() const { return radius_; }  // a sphere's, before scaling
  bool isTrigger() const { return isTrigger_; }
  // Changing the volume counts as a change of the scene, as moving its object does.
  void setShape(Shape shape);
  void setCenter(Vector3 center);
  void setSize(Vector3 size);
  void setRadius(float radius);
  void setTrigger(bool isTrigger);

  Volume volume() const;
  Bounds bounds() const { return volume().bounds(); }
  // The body the volume belongs to: a Body on its object or on the nearest ancestor with one.
  Body* body() const;
  // The physics world's number for the volume, 0 until it first joins: it tells volumes apart
  // across steps, and the stand-in that ends a destroyed volume's overlaps bears it too.
  std::uint64_t serial() const { return serial_; }

 private:
  friend class PhysicsWorld;
  void changed();

  Shape shape_ = Shape::Box;
  Vector3 center_{0.0f};
  Vector3 size_{1.0f};
  float radius_ = 0.5f;
  bool isTrigger_ = false;
  PhysicsWorld* world_ = nullptr;  // while registered
  std::uint64_t serial_ = 0;       // the world's number for it
};

}  // namespace farm
