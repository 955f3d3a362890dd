#pragma once
// The engine's physics: the volumes and bodies of the current scene, mirrored into Bullet's
// broadphase (which keeps the volumes' boxes in a tree and finds the pairs whose boxes overlap)
// and its dispatcher (which finds how deep those pairs overlap).
//
// The scene owns every transform. Just before a step or a query needs it, the world copies into
// Bullet what changed since the last copy, so objects moved, scaled, activated or created by code
// are seen by the next step and the next ray cast. A move places again only the volumes on the
// moved objects and under them (Scene::takeMoved()); a change of activity, parent or membership
// (Scene::structureChanges(), volumes or bodies joining or leaving) places them all. Many volumes
// joining at once (the first frame of a scene) go in spread over the farm, which keeps Bullet's
// tree balanced.
//
// Which pairs report. After every step the pairs of volumes that overlap are compared with the
// last step's, giving begins, stays (every step while they overlap) and ends:
//  - overlap notifications for pairs in which at least one volume is a trigger;
//  - contact notifications for pairs of non-trigger volumes of which at least one belongs to a
//    body.
// Two solid volumes without bodies, two volumes of one object and two volumes of one body never
// report; volumes that only touch do not overlap. Each side hears it through its volume's object
// (and its body's object, when that is another one): every enabled component there gets the hook
// with the other volume. Components of inactive objects hear nothing. A volume that is destroyed,
// disabled or deactivated while overlapping ends its pairs on the next step; for a destroyed one
// the other side gets a stand-in volume with the same name, tag, layer and placement, freed after
// that step.
//
// Ray casts are exact against the shapes (Bullet's broadphase only picks the candidates) and
// cached: the same ray, distance and mask asked again while no volume changed returns the answer
// stored the first time, which is the one an uncached cast gives.
#include <array>
#include <compare>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/ray.h"

namespace farm {

class Body;
class Engine;
class Scene;
struct BulletWorld;   // the Bullet objects (physics_world.cpp)
struct PhysicsEntry;  // one volume as Bullet sees it (physics_world.cpp)

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The nearest volume on `layers` that the ray meets within `maxDistance` of its origin; the
  // ray's direction need not be of unit length. A ray that starts inside a volume does not hit it.
  std::optional<RaycastHit> raycast(Ray ray, float maxDistance = kUnbounded,
                                    LayerMask layers = kDefaultRaycastLayers);
  // One physics step, after the components' own: bodies move, then the overlapping pairs are
  // found and notified.
  void step(float seconds);
  // Forgets every volume, body and pair without notifying anyone: the scene is being replaced.
  void clear();
  // Off, every ray cast is computed afresh: what the cache saves, measured.
  bool cacheCasts = true;
  std::uint64_t castsComputed() const { return computed_; }  // ray casts not answered by the cache
  std::uint64_t volumesPlaced() const { return placed_; }    // copies of a volume into Bullet

  // Volumes and bodies join when their object first becomes active and leave when destroyed.
  void add(Collider& collider);
  void remove(Collider& collider);
  void add(Body& body);
  void remove(Body& body);

 private:
  enum class PairKind { Overlap, Contact };
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // serials, lower first
  using Pairs = std::map<PairKey, PairKind>;
  struct Version {
    std::uint64_t sceneChanges = 0;
    std::uint64_t membership = 0;
    bool operator==(const Version&) const = default;
  };
  struct CastKey {
    std::array<float, 7> ray;  // origin, direction, maximum distance
    LayerMask layers;
    auto operator<=>(const CastKey&) const = default;
  };

  void sync();
  void placeAll();
  bool placeVolumesOf(const GameObject& object);
  // Copies one volume; one that is new to Bullet joins at once, or is listed in `joining`.
  bool place(PhysicsEntry& entry, std::vector<PhysicsEntry*>* joining = nullptr);
  void join(PhysicsEntry& entry);
  void joinMany(std::vector<PhysicsEntry*> entries);
  void leave(PhysicsEntry& entry);
  std::optional<RaycastHit> cast(const Ray& ray, float maxDistance, LayerMask layers) const;
  Pairs overlappingPairs();
  void notify(Pairs now);
  Collider* resolve(std::uint64_t serial) const;
  Collider& makeGhost(const Collider& collider);
  void freeGhosts();

  Engine& engine_;
  std::unique_ptr<BulletWorld> bullet_;
  std::map<std::uint64_t, std::unique_ptr<PhysicsEntry>> entries_;  // by serial: joining order
  std::vector<Body*> bodies_;
  Pairs pairs_;                                // overlapping after the last step
  std::map<std::uint64_t, Collider*> ghosts_;  // stand-ins of destroyed volumes that owe an end
  std::unique_ptr<Scene> ghostScene_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t membership_ = 0;  // counts joins and leaves
  std::optional<Version> synced_;
  std::map<CastKey, std::optional<RaycastHit>> cache_;
  std::uint64_t computed_ = 0;
  std::uint64_t placed_ = 0;
};

}  // namespace farm
