#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <unordered_map>

#include "platform/component_json.h"
#include "platform/engine.h"

namespace farm {
namespace {

ObjectId nextObjectId() {
  static ObjectId last = 0;
  return ++last;
}

template <class F>
void eachInTree(GameObject& root, F&& f) {
  f(root);
  // Children may be added by `f`; walk a copy.
  const std::vector<GameObject*> children = root.transform().children();
  for (GameObject* child : children) eachInTree(*child, f);
}

// Cloning writes references as object ids and remaps the ids of the original's hierarchy.
class CloneCodec : public RefCodec {
 public:
  CloneCodec(const Scene& scene, const std::unordered_map<ObjectId, ObjectId>& remap)
      : scene_(scene), remap_(remap) {}
  Json writeObject(const ObjectRef& ref) const override { return ref.id(); }
  bool readObject(const Json& value, std::string_view, ObjectRef& ref,
                  std::string&) const override {
    const ObjectId id = value.get<ObjectId>();
    auto it = remap_.find(id);
    ref = ObjectRef::fromId(it == remap_.end() ? id : it->second);
    return true;
  }
  Json writeAsset(const DataAsset* asset) const override {
    return asset ? Json(asset->name) : Json();
  }
  bool readAsset(const Json& value, std::string_view, const DataAsset*& asset,
                 std::string&) const override {
    asset = value.is_string() ? scene_.findAsset(value.get<std::string>()) : nullptr;
    return true;
  }

 private:
  const Scene& scene_;
  const std::unordered_map<ObjectId, ObjectId>& remap_;
};

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  for (Scheduled& s : routines_)
    if (s.handle) s.handle.destroy();
  routines_.clear();
  // Components first, while every object they may look at still exists.
  for (auto& object : objects_) object->components_.clear();
  objects_.clear();
}

// Making and unmaking objects

GameObject& Scene::make(std::string name, GameObject* parent, bool isTemplate) {
  objects_.push_back(std::unique_ptr<GameObject>(
      new GameObject(*this, nextObjectId(), std::move(name), isTemplate)));
  GameObject& object = *objects_.back();
  attach(object, parent);
  index(object);
  markChanged();
  return object;
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
  assert(!parent || !parent->isTemplate());
  return make(std::move(name), parent, false);
}

GameObject& Scene::createTemplate(std::string name, GameObject* parent) {
  assert(!parent || parent->isTemplate());
  return make(std::move(name), parent, true);
}

void Scene::attach(GameObject& object, GameObject* parent) {
  object.transform_.parent_ = parent;
  if (parent)
    parent->transform_.children_.push_back(&object);
  else
    (object.isTemplate() ? templateRoots_ : roots_).push_back(&object);
  orderDirty_ = true;
}

void Scene::detach(GameObject& object) {
  GameObject* parent = object.transform_.parent_;
  auto& siblings =
      parent ? parent->transform_.children_ : (object.isTemplate() ? templateRoots_ : roots_);
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  object.transform_.parent_ = nullptr;
  orderDirty_ = true;
}

GameObject& Scene::instantiate(const GameObject& original, const Placement& placement) {
  assert(!placement.parent || !placement.parent->isTemplate());
  // First the objects and their (blank) components, so that every reference has a target...
  std::unordered_map<ObjectId, ObjectId> remap;
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::function<GameObject&(const GameObject&, GameObject*)> copy =
      [&](const GameObject& from, GameObject* under) -> GameObject& {
    GameObject& to = make(from.name(), under, false);
    to.tag_ = from.tag_;
    to.layer_ = from.layer_;
    to.active_ = from.active_;
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    unindex(to);
    index(to);
    remap[from.id()] = to.id();
    pairs.emplace_back(&from, &to);
    for (const auto& c : from.components()) {
      Component& made = to.addComponent(c->type());
      made.enabled_ = c->enabled_;
    }
    for (GameObject* child : from.transform().children()) copy(*child, &to);
    return to;
  };
  ++building_;
  GameObject& clone = copy(original, placement.parent);
  clone.setName(placement.name.value_or(original.name() + "(Clone)"));
  if (placement.position) clone.transform().setPosition(*placement.position);
  // ...then every field, through the same list the scene loader reads.
  const CloneCodec codec(*this, remap);
  for (auto& [from, to] : pairs) {
    for (std::size_t i = 0; i < from->components().size(); ++i) {
      ComponentWriter writer(codec);
      from->components()[i]->visit(writer);
      ComponentReader reader(writer.result, codec, "clone");
      to->components()[i]->visit(reader);
      assert(!reader.failed() && "a component's fields must read back what they wrote");
    }
  }
  --building_;
  if (started_ && clone.activeInHierarchy()) awaken(clone);
  return clone;
}

void Scene::markDestroyed(GameObject& object) {
  eachInTree(object, [&](GameObject& o) {
    if (o.destroyed_) return;
    for (auto& c : o.components_)
      if (c->awoken_ && !c->removed_) c->onDestroy();
  });
  eachInTree(object, [&](GameObject& o) {
    if (o.destroyed_) return;
    for (auto& c : o.components_) {
      cancelRoutines(*c);
      c->removed_ = true;
    }
    unindex(o);
    o.destroyed_ = true;
  });
  markChanged();
}

void Scene::destroy(GameObject& object) {
  if (!object.destroyed_) destroyQueue_.push_back(&object);
}

void Scene::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  markDestroyed(object);
  detach(object);
  destroyQueue_.push_back(&object);  // freed when the frame ends
}

void Scene::destroyAfter(GameObject& object, double seconds) {
  delayedDestroys_.push_back({&object, engine_.clock.timeSinceStart() + seconds});
}

void Scene::removeComponent(Component& component) {
  if (component.removed_) return;
  component.removed_ = true;
  cancelRoutines(component);
  removeQueue_.push_back(&component);
  markChanged();  // a removed volume is out of physics at once
}

DataAsset& Scene::addAsset(std::unique_ptr<DataAsset> asset) {
  assets_.push_back(std::move(asset));
  return *assets_.back();
}

// Finding

void Scene::index(GameObject& object) {
  if (object.isTemplate() || object.destroyed_) return;
  byName_[object.name_].push_back(&object);
  if (!object.tag_.empty()) byTag_[object.tag_].push_back(&object);
}

void Scene::unindex(GameObject& object) {
  const auto drop = [&](auto& map, const std::string& key) {
    auto it = map.find(key);
    if (it == map.end()) return;
    std::erase(it->second, &object);
    if (it->second.empty()) map.erase(it);
  };
  drop(byName_, object.name_);
  drop(byTag_, object.tag_);
}

void Scene::renumber() const {
  std::size_t n = 0;
  std::function<void(GameObject*)> walk = [&](GameObject* o) {
    o->order_ = n++;
    for (GameObject* child : o->transform().children()) walk(child);
  };
  for (GameObject* root : roots_) walk(root);
  orderDirty_ = false;
}

GameObject* Scene::firstActive(const std::vector<GameObject*>* candidates) const {
  if (!candidates) return nullptr;
  if (orderDirty_) renumber();
  GameObject* best = nullptr;
  for (GameObject* o : *candidates)
    if (o->activeInHierarchy() && (!best || o->order_ < best->order_)) best = o;
  return best;
}

GameObject* Scene::findWithTag(std::string_view tag) const {
  auto it = byTag_.find(tag);
  return firstActive(it == byTag_.end() ? nullptr : &it->second);
}

GameObject* Scene::find(std::string_view name) const {
  auto it = byName_.find(name);
  return firstActive(it == byName_.end() ? nullptr : &it->second);
}

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  auto it = byTag_.find(tag);
  if (it == byTag_.end()) return found;
  if (orderDirty_) renumber();
  for (GameObject* o : it->second)
    if (o->activeInHierarchy()) found.push_back(o);
  std::sort(found.begin(), found.end(),
            [](GameObject* a, GameObject* b) { return a->order_ < b->order_; });
  return found;
}

std::vector<GameObject*> Scene::allObjects() const {
  std::vector<GameObject*> all;
  for (GameObject* root : roots_) eachInTree(*root, [&](GameObject& o) { all.push_back(&o); });
  return all;
}

namespace {
GameObject* walkPath(const std::vector<GameObject*>& roots, std::string_view path) {
  const std::vector<GameObject*>* level = &roots;
  GameObject* found = nullptr;
  while (true) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    auto it = std::find_if(level->begin(), level->end(),
                           [&](GameObject* o) { return o->name() == part; });
    if (it == level->end()) return nullptr;
    found = *it;
    if (slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
    level = &found->transform().children();
  }
}
}  // namespace

GameObject* Scene::findPath(std::string_view path) const { return walkPath(roots_, path); }

GameObject* Scene::findTemplate(std::string_view path) const {
  return walkPath(templateRoots_, path);
}

const DataAsset* Scene::findAsset(std::string_view name) const {
  for (const auto& asset : assets_)
    if (asset->name == name) return asset.get();
  return nullptr;
}

// Steps

void Scene::registerComponent(Component& c) {
  if (c.owner_->isTemplate()) return;
  const unsigned steps = c.type().steps;
  if (steps & kFrameStep) frameSteppers_.push_back(&c);
  if (steps & kPhysicsStep) physicsSteppers_.push_back(&c);
  if (steps & kDrawUI) uiDrawers_.push_back(&c);
  // A component added during play wakes at once, as a clone does.
  if (started_ && !building_ && c.owner_->activeInHierarchy()) {
    c.awoken_ = true;
    c.earlyStart();
    startQueue_.push_back(&c);
  }
}

bool Scene::runnable(const Component& c) {
  return c.started_ && c.enabled_ && !c.removed_ && c.owner_->activeInHierarchy();
}

void Scene::awaken(GameObject& object) {
  eachInTree(object, [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.awoken_ || c.removed_) continue;
      c.awoken_ = true;
      c.earlyStart();
      startQueue_.push_back(&c);
    }
  });
}

void Scene::becameActive(GameObject& object) {
  if (started_) awaken(object);
}

void Scene::becameInactive(GameObject& object) {
  eachInTree(object, [&](GameObject& o) {
    for (auto& c : o.components_) cancelRoutines(*c);
  });
}

void Scene::runStarts() {
  // Starts may make objects whose starts join the queue; they run in this same pass.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (c->removed_ || c->started_) continue;
    if (!c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    c->start();
  }
  std::erase_if(startQueue_, [](Component* c) { return c->removed_ || c->started_; });
}

void Scene::start() {
  started_ = true;
  for (GameObject* root : std::vector<GameObject*>(roots_)) awaken(*root);
  runStarts();
}

void Scene::stepAll(std::vector<Component*>& list, void (Component::*step)()) {
  const std::size_t count = list.size();  // components added during the pass wait a frame
  for (std::size_t i = 0; i < count; ++i)
    if (runnable(*list[i])) (list[i]->*step)();
}

void Scene::physicsStep() {
  runStarts();
  stepAll(physicsSteppers_, &Component::physicsStep);
}

void Scene::frameStep() {
  runStarts();
  stepAll(frameSteppers_, &Component::frameStep);
}

void Scene::drawUI() { stepAll(uiDrawers_, &Component::drawUI); }

void Scene::schedule(Component& owner, Routine::Handle handle) {
  routines_.push_back({&owner, handle, 0, frame_ + 1});
  Scheduled& s = routines_.back();
  if (handle.promise().wait.kind == Wait::Kind::Seconds)
    s.wakeAt = engine_.clock.timeSinceStart() + handle.promise().wait.seconds;
}

void Scene::cancelRoutines(const Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Scheduled& s = routines_[i];
    if (s.owner != &owner) continue;
    s.owner = nullptr;
    if (!running_ || *running_ != i) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scene::resumeRoutines() {
  const double now = engine_.clock.timeSinceStart();
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!routines_[i].owner || frame_ < routines_[i].notBeforeFrame) continue;
    if (routines_[i].wakeAt > now + 1e-9) continue;
    running_ = i;
    routines_[i].handle.resume();
    running_.reset();
    Scheduled& s = routines_[i];  // resuming may have started routines and moved the list
    if (!s.owner || s.handle.done()) {
      s.handle.destroy();
      s.handle = {};
      s.owner = nullptr;
      continue;
    }
    s.notBeforeFrame = frame_ + 1;
    const Wait& wait = s.handle.promise().wait;
    s.wakeAt = wait.kind == Wait::Kind::Seconds ? now + wait.seconds : 0;
  }
  std::erase_if(routines_, [](const Scheduled& s) { return !s.owner; });
}

void Scene::endFrame() {
  const double now = engine_.clock.timeSinceStart();
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (d.at > now + 1e-9) return false;
    if (GameObject* o = d.object.get()) destroy(*o);
    return true;
  });
  // Removed components leave the step lists, then their memory goes. A component told of its
  // object's end may destroy more, which goes in this same frame.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) markDestroyed(*destroyQueue_[i]);
  const auto gone = [](Component* c) { return c->removed_; };
  for (auto* list : {&frameSteppers_, &physicsSteppers_, &uiDrawers_, &startQueue_})
    std::erase_if(*list, gone);
  for (Component* c : removeQueue_) {
    auto& owned = c->owner_->components_;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  removeQueue_.clear();
  if (!destroyQueue_.empty()) {
    for (GameObject* o : destroyQueue_) detach(*o);
    destroyQueue_.clear();
    for (auto& o : objects_)
      if (o->destroyed_) o->components_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
  ++frame_;
}

void Scene::quit() {
  for (GameObject* o : allObjects())
    for (auto& c : o->components_)
      if (c->awoken_ && !c->removed_) c->onQuit();
}

}  // namespace farm
