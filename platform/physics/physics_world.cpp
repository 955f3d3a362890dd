#include "platform/physics/physics_world.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/engine.h"
#include "platform/physics/body.h"

namespace farm {

struct PhysicsEntry {
  Collider* collider = nullptr;
  std::uint64_t serial = 0;
  btCollisionObject object;
  std::unique_ptr<btCollisionShape> shape;
  bool inWorld = false;
  // As last copied into Bullet.
  Collider::Volume volume;
  const GameObject* owner = nullptr;
  const Body* body = nullptr;
  bool trigger = false;
  int layer = 0;
};

namespace {

constexpr float kPenetration = 1e-4f;  // deeper than this is an overlap; touching is not
constexpr float kThinnest = 1e-5f;     // Bullet needs some thickness
constexpr std::size_t kCacheLimit = 256;
constexpr std::size_t kMany = 64;  // volumes joining at once that are worth spreading

btVector3 bt(Vector3 v) { return {v.x, v.y, v.z}; }

PhysicsEntry& entryOf(const btCollisionObject* object) {
  return *static_cast<PhysicsEntry*>(object->getUserPointer());
}

PhysicsEntry& entryOf(const btBroadphaseProxy* proxy) {
  return entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Whether two volumes report, and how (the rule in the header).
std::optional<bool> contactPair(const PhysicsEntry& a, const PhysicsEntry& b) {
  if (a.owner == b.owner || (a.body && a.body == b.body)) return std::nullopt;
  if (a.trigger || b.trigger) return false;
  if (a.body || b.body) return true;
  return std::nullopt;
}

// Bullet only looks closer at pairs that report.
struct PairFilter : btOverlapFilterCallback {
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return contactPair(entryOf(a), entryOf(b)).has_value();
  }
};

// The volumes whose boxes a ray segment crosses.
struct Candidates : btBroadphaseRayCallback {
  Candidates(const btVector3& from, const btVector3& to) {
    const btVector3 direction = (to - from).normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = direction[i] == 0 ? BT_LARGE_FLOAT : 1 / direction[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = direction.dot(to - from);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    found.push_back(&entryOf(proxy));
    return true;
  }
  std::vector<const PhysicsEntry*> found;
};

std::unique_ptr<btCollisionShape> makeShape(const Collider::Volume& v) {
  if (v.shape == Collider::Shape::Sphere)
    return std::make_unique<btSphereShape>(std::max(v.radius, kThinnest));
  return std::make_unique<btBoxShape>(bt(glm::max(v.halfExtents, Vector3(kThinnest))));
}

// A volume's box in the broadphase: the shape's, with its margin, and the distance within which
// Bullet keeps contacts, as Bullet's own collision world makes it.
std::pair<btVector3, btVector3> boxOf(const btCollisionObject& object) {
  btVector3 low, high;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
  const btVector3 keep(gContactBreakingThreshold, gContactBreakingThreshold,
                       gContactBreakingThreshold);
  return {low - keep, high + keep};
}

// Where a volume falls along a Morton curve through the farm's box.
std::uint32_t mortonKey(Vector3 at, Vector3 low, Vector3 size) {
  std::uint32_t key = 0;
  for (int axis = 0; axis < 3; ++axis) {
    const float t = size[axis] > 0 ? (at[axis] - low[axis]) / size[axis] : 0;
    std::uint32_t cell = std::uint32_t(std::clamp(t, 0.0f, 1.0f) * 1023);
    for (int bit = 0; bit < 10; ++bit) key |= ((cell >> bit) & 1u) << (bit * 3 + axis);
  }
  return key;
}

// Bullet's tree takes volumes one at a time, each going down the side it is nearer to: fed along
// a row, it grows as deep as the row is long. Fed the middle first, then the middles of the
// halves and so on (the van der Corput order of the volumes along a Morton curve), it stays
// shallow; so does the tree of resting volumes that Bullet later fills from the same list
// reversed.
std::vector<PhysicsEntry*> spread(std::vector<PhysicsEntry*> entries) {
  Vector3 low(kUnbounded), high(-kUnbounded);
  for (const PhysicsEntry* e : entries) {
    low = glm::min(low, e->volume.center);
    high = glm::max(high, e->volume.center);
  }
  std::vector<std::pair<std::uint32_t, PhysicsEntry*>> keyed;
  for (PhysicsEntry* e : entries)
    keyed.emplace_back(mortonKey(e->volume.center, low, high - low), e);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  int bits = 0;
  while ((std::size_t(1) << bits) < keyed.size()) ++bits;
  std::vector<PhysicsEntry*> order;
  for (std::size_t k = 0; k < (std::size_t(1) << bits); ++k) {
    std::size_t reversed = 0;
    for (int bit = 0; bit < bits; ++bit) reversed |= ((k >> bit) & 1) << (bits - 1 - bit);
    if (reversed < keyed.size()) order.push_back(keyed[reversed].second);
  }
  return order;
}

bool penetrates(const btPersistentManifold& manifold) {
  for (int i = 0; i < manifold.getNumContacts(); ++i)
    if (manifold.getContactPoint(i).getDistance() < -kPenetration) return true;
  return false;
}

// The farthest a ray from `origin` can go and still be in the box.
float farthest(Vector3 origin, const btVector3& low, const btVector3& high) {
  float squared = 0;
  for (int i = 0; i < 3; ++i) {
    const float d = std::max(std::abs(origin[i] - low[i]), std::abs(high[i] - origin[i]));
    squared += d * d;
  }
  return std::sqrt(squared);
}

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool listening(const Component& c) {
  return c.enabled() && !c.removed() && c.gameObject().activeInHierarchy();
}

using Hook = void (Component::*)(Collider&);

void tellObject(GameObject& object, Hook hook, Collider& other) {
  // Hooks may add components; those hear it too.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component& c = *object.components()[i];
    if (listening(c)) (c.*hook)(other);
  }
}

void tell(Collider& self, Hook hook, Collider& other) {
  GameObject& own = self.gameObject();
  tellObject(own, hook, other);
  if (Body* body = self.body(); body && &body->gameObject() != &own)
    tellObject(body->gameObject(), hook, other);
}

// Pools for the pairs that overlap at once, which are few on a farm; more come from the heap.
btDefaultCollisionConstructionInfo smallPools() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 64;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
  return info;
}

}  // namespace

struct BulletWorld {
  btDefaultCollisionConfiguration configuration{smallPools()};
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btDispatcherInfo dispatchInfo;
  PairFilter filter;
  BulletWorld() {
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
    // A moved volume looks for its pairs in the next step, not at once: placing stays cheap.
    broadphase.m_deferedcollide = true;
    // Trees are built balanced and few volumes move, so one pass a step keeps the tree of resting
    // volumes good; Bullet's default runs a pass for every hundred volumes after each move.
    broadphase.m_fupdates = 0;
  }
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      bullet_(std::make_unique<BulletWorld>()),
      ghostScene_(std::make_unique<Scene>(engine, "ghosts")) {}

PhysicsWorld::~PhysicsWorld() { clear(); }

void PhysicsWorld::clear() {
  // The pairs first, at once: a volume leaving Bullet looks through every pair for its own.
  btOverlappingPairCache& pairs = *bullet_->broadphase.getOverlappingPairCache();
  while (pairs.getNumOverlappingPairs() > 0) {
    const btBroadphasePair& pair = pairs.getOverlappingPairArray()[0];
    pairs.removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, &bullet_->dispatcher);
  }
  for (auto& [serial, entry] : entries_) {
    leave(*entry);
    entry->collider->world_ = nullptr;
  }
  entries_.clear();
  for (Body* body : bodies_) body->world_ = nullptr;
  bodies_.clear();
  pairs_.clear();
  freeGhosts();
  cache_.clear();
  synced_.reset();
}

// Joining and leaving

void PhysicsWorld::add(Collider& collider) {
  auto entry = std::make_unique<PhysicsEntry>();
  entry->collider = &collider;
  entry->serial = nextSerial_++;
  entry->owner = &collider.gameObject();
  entry->object.setUserPointer(entry.get());
  entry->object.setActivationState(DISABLE_DEACTIVATION);
  entry->object.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
  collider.world_ = this;
  collider.serial_ = entry->serial;
  entries_.emplace(entry->serial, std::move(entry));
  ++membership_;
}

void PhysicsWorld::remove(Collider& collider) {
  auto it = entries_.find(collider.serial_);
  if (it == entries_.end()) return;
  leave(*it->second);
  // Its pairs end on the next step, told through a stand-in; a pair whose other side is gone
  // too has no one left to tell.
  const std::uint64_t serial = collider.serial_;
  for (auto pair = pairs_.begin(); pair != pairs_.end();) {
    const auto [a, b] = pair->first;
    if (a != serial && b != serial) {
      ++pair;
    } else if (ghosts_.contains(a == serial ? b : a)) {
      pair = pairs_.erase(pair);
    } else {
      if (!ghosts_.contains(serial)) ghosts_[serial] = &makeGhost(collider);
      ++pair;
    }
  }
  entries_.erase(it);
  collider.world_ = nullptr;
  ++membership_;
}

void PhysicsWorld::add(Body& body) {
  body.world_ = this;
  bodies_.push_back(&body);
  ++membership_;
}

void PhysicsWorld::remove(Body& body) {
  std::erase(bodies_, &body);
  body.world_ = nullptr;
  ++membership_;
}

Collider& PhysicsWorld::makeGhost(const Collider& collider) {
  const GameObject& from = collider.gameObject();
  GameObject& ghost = ghostScene_->createObject(from.name());
  ghost.setTag(from.tag());
  ghost.setLayer(from.layer());
  ghost.transform().setPosition(from.transform().position());
  ghost.transform().setRotation(from.transform().rotation());
  ghost.transform().setLocalScale(from.transform().lossyScale());
  Collider& copy = ghost.addComponent<Collider>();
  copy.shape_ = collider.shape_;
  copy.center_ = collider.center_;
  copy.size_ = collider.size_;
  copy.radius_ = collider.radius_;
  copy.isTrigger_ = collider.isTrigger_;
  copy.serial_ = collider.serial_;  // not in the world: only the pairs' ends know it
  return copy;
}

void PhysicsWorld::freeGhosts() {
  for (auto& [serial, ghost] : ghosts_) ghostScene_->destroyNow(ghost->gameObject());
  ghosts_.clear();
  ghostScene_->endFrame();
}

// Copying the scene into Bullet

void PhysicsWorld::sync() {
  Scene* scene = engine_.scene();
  const Version now{scene ? scene->structureChanges() : 0, membership_};
  const std::vector<GameObject*> moved = scene ? scene->takeMoved() : std::vector<GameObject*>{};
  bool changed = synced_ != now;
  if (changed) {
    placeAll();
    synced_ = now;
  } else {
    for (GameObject* object : moved) changed |= placeVolumesOf(*object);
  }
  if (changed) cache_.clear();
}

void PhysicsWorld::placeAll() {
  std::vector<PhysicsEntry*> joining;
  for (auto& [serial, entry] : entries_) place(*entry, &joining);
  joinMany(std::move(joining));
}

bool PhysicsWorld::placeVolumesOf(const GameObject& object) {
  bool changed = false;
  for (const auto& component : object.components())
    if (const auto* collider = dynamic_cast<const Collider*>(component.get());
        collider && collider->world_ == this)
      changed |= place(*entries_.at(collider->serial_));
  for (const GameObject* child : object.transform().children()) changed |= placeVolumesOf(*child);
  return changed;
}

bool PhysicsWorld::place(PhysicsEntry& e, std::vector<PhysicsEntry*>* joining) {
  const Collider& c = *e.collider;
  if (!c.enabled() || c.removed() || !c.gameObject().activeInHierarchy()) {
    const bool wasIn = e.inWorld;
    leave(e);
    return wasIn;
  }
  const Collider::Volume volume = c.volume();
  const Body* body = c.body();
  const int layer = c.gameObject().layer();
  if (e.inWorld && volume == e.volume && body == e.body && c.isTrigger() == e.trigger &&
      layer == e.layer)
    return false;
  ++placed_;
  const bool sameShape = e.shape && volume.shape == e.volume.shape &&
                         volume.halfExtents == e.volume.halfExtents &&
                         volume.radius == e.volume.radius;
  // A new shape or a new way of pairing: Bullet must meet the volume afresh.
  if (!sameShape || body != e.body || c.isTrigger() != e.trigger) {
    leave(e);
    e.body = body;
    e.trigger = c.isTrigger();
    if (!sameShape) {
      e.shape = makeShape(volume);
      e.object.setCollisionShape(e.shape.get());
    }
  }
  e.volume = volume;
  e.layer = layer;
  const Quaternion& q = volume.rotation;
  e.object.setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), bt(volume.center)));
  if (e.inWorld) {
    const auto [low, high] = boxOf(e.object);
    bullet_->broadphase.setAabb(e.object.getBroadphaseHandle(), low, high, &bullet_->dispatcher);
  } else if (joining) {
    joining->push_back(&e);
  } else {
    join(e);
  }
  return true;
}

void PhysicsWorld::join(PhysicsEntry& e) {
  const auto [low, high] = boxOf(e.object);
  e.object.setBroadphaseHandle(bullet_->broadphase.createProxy(
      low, high, e.shape->getShapeType(), &e.object, btBroadphaseProxy::DefaultFilter,
      btBroadphaseProxy::AllFilter, &bullet_->dispatcher));
  e.inWorld = true;
}

void PhysicsWorld::joinMany(std::vector<PhysicsEntry*> entries) {
  if (entries.size() < kMany) {
    for (PhysicsEntry* e : entries) join(*e);
    return;
  }
  for (PhysicsEntry* e : spread(std::move(entries))) join(*e);
}

void PhysicsWorld::leave(PhysicsEntry& e) {
  if (!e.inWorld) return;
  // Its pairs go with it.
  bullet_->broadphase.destroyProxy(e.object.getBroadphaseHandle(), &bullet_->dispatcher);
  e.object.setBroadphaseHandle(nullptr);
  e.inWorld = false;
}

// Ray casts

std::optional<RaycastHit> PhysicsWorld::raycast(Ray ray, float maxDistance, LayerMask layers) {
  const float length = glm::length(ray.direction);
  if (!finite(ray.origin) || !std::isfinite(length) || length == 0 || !(maxDistance >= 0))
    return std::nullopt;
  ray.direction /= length;
  sync();
  if (!cacheCasts) {
    ++computed_;
    return cast(ray, maxDistance, layers);
  }
  const CastKey key{{ray.origin.x, ray.origin.y, ray.origin.z, ray.direction.x, ray.direction.y,
                     ray.direction.z, maxDistance},
                    layers};
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  if (cache_.size() >= kCacheLimit) cache_.clear();
  ++computed_;
  return cache_[key] = cast(ray, maxDistance, layers);
}

std::optional<RaycastHit> PhysicsWorld::cast(const Ray& ray, float maxDistance,
                                             LayerMask layers) const {
  btVector3 low, high;
  bullet_->broadphase.getBroadphaseAabb(low, high);
  const float reach = std::min(maxDistance, farthest(ray.origin, low, high) + 1);
  Candidates candidates(bt(ray.origin), bt(ray.at(reach)));
  bullet_->broadphase.rayTest(bt(ray.origin), bt(ray.at(reach)), candidates);
  const PhysicsEntry* best = nullptr;
  std::pair<float, Vector3> nearest{0.0f, Vector3(0.0f)};
  for (const PhysicsEntry* e : candidates.found) {
    if (!(layers & layerBit(e->layer))) continue;
    const auto hit = e->volume.raycast(ray);
    if (!hit || hit->first > maxDistance) continue;
    // Equally near volumes: the one that joined first, whatever Bullet's order.
    if (best &&
        (hit->first > nearest.first || (hit->first == nearest.first && e->serial > best->serial)))
      continue;
    best = e;
    nearest = *hit;
  }
  if (!best) return std::nullopt;
  return RaycastHit{ray.at(nearest.first),
                    nearest.second,
                    nearest.first,
                    best->collider,
                    &best->collider->gameObject(),
                    best->body ? &best->body->gameObject() : nullptr};
}

// Steps

void PhysicsWorld::step(float seconds) {
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (listening(*bodies_[i])) bodies_[i]->move(seconds);
  sync();
  notify(overlappingPairs());
  freeGhosts();
}

PhysicsWorld::Pairs PhysicsWorld::overlappingPairs() {
  btCollisionDispatcher& dispatcher = bullet_->dispatcher;
  // Every step finds its contacts afresh. Moved volumes updated their boxes when they were
  // placed, so only the pairs are brought up to date, not every box.
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i)
    dispatcher.getManifoldByIndexInternal(i)->clearManifold();
  bullet_->broadphase.calculateOverlappingPairs(&dispatcher);
  dispatcher.dispatchAllCollisionPairs(bullet_->broadphase.getOverlappingPairCache(),
                                       bullet_->dispatchInfo, &dispatcher);
  Pairs found;
  for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
    if (!penetrates(manifold)) continue;
    const PhysicsEntry& a = entryOf(manifold.getBody0());
    const PhysicsEntry& b = entryOf(manifold.getBody1());
    const auto contact = contactPair(a, b);
    if (!contact) continue;
    found[std::minmax(a.serial, b.serial)] = *contact ? PairKind::Contact : PairKind::Overlap;
  }
  return found;
}

void PhysicsWorld::notify(Pairs now) {
  enum Phase { Begin, Stay, End };
  struct Notice {
    PairKey pair;
    PairKind kind;
    Phase phase;
  };
  std::vector<Notice> notices;
  for (const auto& [pair, kind] : pairs_) {
    auto it = now.find(pair);
    if (it == now.end() || it->second != kind) notices.push_back({pair, kind, End});
  }
  for (const auto& [pair, kind] : now) {
    auto it = pairs_.find(pair);
    notices.push_back({pair, kind, it != pairs_.end() && it->second == kind ? Stay : Begin});
  }
  pairs_ = std::move(now);
  static constexpr Hook kHooks[2][3] = {
      {&Component::onOverlapBegin, &Component::onOverlapStay, &Component::onOverlapEnd},
      {&Component::onContactBegin, &Component::onContactStay, &Component::onContactEnd}};
  for (const Notice& n : notices) {
    Collider* a = resolve(n.pair.first);
    Collider* b = resolve(n.pair.second);
    if (!a || !b) continue;
    const Hook hook = kHooks[int(n.kind)][n.phase];
    tell(*a, hook, *b);
    tell(*b, hook, *a);
  }
}

Collider* PhysicsWorld::resolve(std::uint64_t serial) const {
  if (auto it = entries_.find(serial); it != entries_.end()) return it->second->collider;
  auto ghost = ghosts_.find(serial);
  return ghost == ghosts_.end() ? nullptr : ghost->second;
}

}  // namespace farm
