/*
 * Computes where box and sphere volumes lie in the world, casts rays against them and keeps the
 * physics world informed of changes. A collider joins that world in `earlyStart` and leaves it in
 * its destructor; in between, its setters mark the object as moved. `volume()` derives a fresh
 * snapshot from the transform on each call, and bounds and ray casts work on such snapshots alone.
 */
#include "platform/physics/collider.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/physics/body.h"

namespace farm {

Bounds Collider::Volume::bounds() const {
  if (shape == Shape::Sphere) return {center, Vector3(radius)};
  const glm::mat3 turn = glm::mat3_cast(rotation);
  Vector3 extents{0.0f};
  // Adds up how far each turned half axis reaches along the world axes. A box of half extents 1
  // turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x and z and stays 1 in y.
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(turn[axis]) * halfExtents[axis];
  return {center, extents};
}

namespace {

std::optional<std::pair<float, Vector3>> raycastBox(const Collider::Volume& box, const Ray& ray) {
  // Slabs, in the box's own frame.
  const Quaternion toBox = glm::inverse(box.rotation);
  const Vector3 origin = toBox * (ray.origin - box.center);
  const Vector3 direction = toBox * ray.direction;
  // The ray is inside the box where it is between all three pairs of faces: from the latest entry
  // to the earliest exit. From (0, 0, -5) along +z with half extents 1, z gives 4 and 6, so the
  // hit is at 4 with normal -z.
  float enter = -kUnbounded, exit = kUnbounded;
  Vector3 normal{0.0f};
  for (int axis = 0; axis < 3; ++axis) {
    const float h = box.halfExtents[axis];
    // Parallel to these faces the ray never crosses them, and the division below would be by zero:
    // it misses, or this axis sets no limit.
    if (direction[axis] == 0.0f) {
      if (std::abs(origin[axis]) > h) return std::nullopt;
      continue;
    }
    const float a = (-h - origin[axis]) / direction[axis];
    const float b = (h - origin[axis]) / direction[axis];
    if (std::min(a, b) > enter) {
      enter = std::min(a, b);
      normal = Vector3(0.0f);
      normal[axis] = direction[axis] > 0 ? -1.0f : 1.0f;
    }
    exit = std::min(exit, std::max(a, b));
  }
  // A negative entry means that the box is behind the ray or that the ray starts inside.
  if (enter > exit || enter < 0) return std::nullopt;
  return std::pair{enter, box.rotation * normal};
}

std::optional<std::pair<float, Vector3>> raycastSphere(const Collider::Volume& sphere,
                                                       const Ray& ray) {
  // Solves t² + 2bt + c = 0 for the nearer root, which holds for a direction of length 1. From 5
  // units before the centre of a sphere of radius 1, b = -5 and c = 24, so the distance is 5 - 1 =
  // 4.
  const Vector3 offset = ray.origin - sphere.center;
  const float b = glm::dot(offset, ray.direction);
  const float c = glm::dot(offset, offset) - sphere.radius * sphere.radius;
  const float discriminant = b * b - c;
  if (c > 0 && b > 0) return std::nullopt;  // outside and heading away
  if (discriminant < 0) return std::nullopt;
  const float distance = -b - std::sqrt(discriminant);
  if (distance < 0) return std::nullopt;  // starts inside
  return std::pair{distance, glm::normalize(ray.at(distance) - sphere.center)};
}

}  // namespace

std::optional<std::pair<float, Vector3>> Collider::Volume::raycast(const Ray& ray) const {
  return shape == Shape::Box ? raycastBox(*this, ray) : raycastSphere(*this, ray);
}

Collider::~Collider() {
  if (world_) world_->remove(*this);
}

void Collider::visit(FieldVisitor& v) {
  // The enum passes through the visitor as text. An unknown word is refused and leaves `shape_` as
  // it was.
  std::string shape = shape_ == Shape::Box ? "box" : "sphere";
  v("shape", shape);
  v("center", center_);
  v("size", size_);
  v("radius", radius_);
  v("isTrigger", isTrigger_);
  if (shape == "box" || shape == "sphere")
    shape_ = shape == "box" ? Shape::Box : Shape::Sphere;
  else
    v.refuse("shape", "expected \"box\" or \"sphere\"");
  if (glm::any(glm::lessThan(size_, Vector3(0.0f)))) v.refuse("size", "must not be negative");
  // Written as a negation so that NaN is refused too.
  if (!(radius_ >= 0)) v.refuse("radius", "must not be negative");
}

void Collider::earlyStart() {
  // Registers once, however often this is called.
  if (!world_) engine().physics.add(*this);
}

void Collider::changed() {
  // Before the collider joins a world there is nothing to notify, and the setter just stores its
  // value.
  if (world_) scene().markMoved(gameObject());
}

void Collider::setShape(Shape shape) {
  shape_ = shape;
  changed();
}

void Collider::setCenter(Vector3 center) {
  center_ = center;
  changed();
}

void Collider::setSize(Vector3 size) {
  size_ = size;
  changed();
}

void Collider::setRadius(float radius) {
  radius_ = radius;
  changed();
}

void Collider::setTrigger(bool isTrigger) {
  isTrigger_ = isTrigger;
  changed();
}

Collider::Volume Collider::volume() const {
  // Without the sign, a mirrored object with scale -2 still has positive extents.
  const Vector3 scale = glm::abs(transform().lossyScale());
  Volume v;
  v.shape = shape_;
  v.center = Vector3(transform().localToWorld() * glm::vec4(center_, 1.0f));
  v.rotation = transform().rotation();
  v.halfExtents = size_ * scale * 0.5f;
  // A sphere stays a sphere under uneven scale by taking the largest axis: radius 0.5 at scale (1,
  // 3, 2) becomes 1.5.
  v.radius = radius_ * std::max({scale.x, scale.y, scale.z});
  return v;
}

Body* Collider::body() const {
  // Searched anew on each call, so a changed parent or an added body counts from the next call on.
  for (GameObject* o = &gameObject(); o; o = o->transform().parent())
    if (Body* body = o->getComponent<Body>()) return body;
  return nullptr;
}

}  // namespace farm
