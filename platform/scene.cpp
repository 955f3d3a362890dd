/*
 * Owns the objects of a scene and drives them through each frame. Making an object attaches it to
 * its parent and indexes it; its components join the step lists, get their early start, wait in
 * the start queue and are then stepped. Destroying works in two stages: things are marked and
 * dropped from the indexes first, and endFrame frees the memory once the raw pointers to it are
 * gone from the lists. Anything that alters what may run must raise `activity_`, because the
 * cached answers about running components are trusted until it changes.
 */
#include "platform/scene.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/engine.h"
#include "platform/field_tape.h"
#include "platform/physics/body.h"

namespace farm {
namespace {

// One count for all scenes of the process. It starts at 1, so 0 is never the id of an object until
// the count wraps.
ObjectId nextObjectId() {
  static ObjectId last = 0;
  return ++last;
}

template <class F>
void eachInTree(GameObject& root, F&& f) {
  f(root);
  // Children may be added by `f`; walk a copy.
  const std::vector<GameObject*> children = root.transform().children();
  // The copy is taken after `f(root)`, so children that `f` gives the root are visited, but
  // siblings added while a child is visited are not.
  for (GameObject* child : children) eachInTree(*child, f);
}

}  // namespace

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() {
  // Destroying a suspended routine runs the destructors of its locals, which may still use
  // components, so this comes before those are cleared. A cancelled routine has left an empty
  // handle.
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
  // Attached before it is indexed, because the indexes answer in scene order, which depends on its
  // place.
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
  // The count only rises, so an object that joins again sorts last among its siblings, matching
  // the push to the end of the list below.
  object.sibling_ = ++joins_;
  if (parent)
    parent->transform_.children_.push_back(&object);
  else
    (object.isTemplate() ? templateRoots_ : roots_).push_back(&object);
}

void Scene::detach(GameObject& object) {
  GameObject* parent = object.transform_.parent_;
  auto& siblings =
      parent ? parent->transform_.children_ : (object.isTemplate() ? templateRoots_ : roots_);
  // Keeps the order of the rest and does nothing if the object is absent. endFrame relies on that:
  // an object from destroyNow has already lost its parent and is looked for among the roots in
  // vain.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
  object.transform_.parent_ = nullptr;
}

GameObject& Scene::instantiate(const GameObject& original, const Placement& placement) {
  assert(!placement.parent || !placement.parent->isTemplate());
  // First the objects and their (blank) components, so that every reference has a target...
  FieldTape::Remap remap;
  // Parents come before their children here, and fields are copied once the whole tree exists, so
  // a parent's reference to its child already finds the child's new id in `remap`.
  std::vector<std::pair<const GameObject*, GameObject*>> pairs;
  std::function<GameObject&(const GameObject&, GameObject*, std::string)> copy =
      [&](const GameObject& from, GameObject* under, std::string name) -> GameObject& {
    GameObject& to = make(std::move(name), under, false);  // indexed by its name
    if (!from.tag_.empty()) {
      to.tag_ = from.tag_;
      // make indexed the clone while its tag was still empty, so the tag is added here.
      byTag_.add(to.tag_, to);
    }
    to.layer_ = from.layer_;
    to.active_ = from.active_;
    activityChanged();
    to.transform_.localPosition_ = from.transform_.localPosition_;
    to.transform_.localRotation_ = from.transform_.localRotation_;
    to.transform_.localScale_ = from.transform_.localScale_;
    remap[from.id()] = to.id();
    pairs.emplace_back(&from, &to);
    for (const auto& c : from.components()) {
      Component& made = to.addComponent(c->type());
      made.enabled_ = c->enabled_;
    }
    for (GameObject* child : from.transform().children()) copy(*child, &to, child->name());
    return to;
  };
  // Keeps registerComponent from waking components whose fields are still blank. It is a count, so
  // a nested clone does not end the outer one's building.
  ++building_;
  GameObject& clone =
      copy(original, placement.parent, placement.name.value_or(original.name() + "(Clone)"));
  if (placement.position) clone.transform().setPosition(*placement.position);
  // ...then every field, through the same list the scene loader reads.
  FieldTape tape;
  for (auto& [from, to] : pairs)
    for (std::size_t i = 0; i < from->components().size(); ++i)
      tape.copy(*from->components()[i], *to->components()[i], remap);
  --building_;
  // Before the scene starts, start() does the waking; an inactive clone is woken by becameActive.
  if (started_ && clone.activeInHierarchy()) awaken(clone);
  return clone;
}

// Two walks: the first lets components hear of the end while the whole tree is still unmarked, the
// second marks it, including children added by those calls. A second call on the same tree finds
// each object marked and skips it, as happens at the frame's end after destroyNow.
void Scene::markDestroyed(GameObject& object) {
  eachInTree(object, [&](GameObject& o) {
    if (o.destroyed_) return;
    for (auto& c : o.components_)
      if (c->awoken_ && !c->removed_) c->onDestroy();
  });
  std::vector<GameObject*> gone;
  eachInTree(object, [&](GameObject& o) {
    if (o.destroyed_) return;
    for (auto& c : o.components_) {
      cancelRoutines(*c);
      c->removed_ = true;
    }
    o.destroyed_ = true;
    gone.push_back(&o);
  });
  // Out of the indexes in one pass for each key, however many go.
  std::unordered_set<std::string_view> names, tags;
  // Fifty destroyed objects of one name cost one pass over that name's entries. The views point
  // into the objects' own strings, which live until endFrame.
  for (GameObject* o : gone) {
    if (names.insert(o->name_).second)
      (o->isTemplate() ? templatesByName_ : byName_).removeDestroyed(o->name_);
    if (!o->isTemplate() && !o->tag_.empty() && tags.insert(o->tag_).second)
      byTag_.removeDestroyed(o->tag_);
  }
  removedSinceSweep_ = true;
  activityChanged();
  markChanged();
}

void Scene::destroy(GameObject& object) {
  // An object destroyed twice in a frame is queued twice, which is harmless: marking and detaching
  // both bear repeating.
  if (!object.destroyed_) destroyQueue_.push_back(&object);
}

void Scene::destroyNow(GameObject& object) {
  if (object.destroyed_) return;
  markDestroyed(object);
  detach(object);
  destroyQueue_.push_back(&object);  // freed when the frame ends
}

void Scene::destroyAfter(GameObject& object, double seconds) {
  // Held by reference, not by address, since the object may be gone before its time comes;
  // endFrame then drops the entry.
  delayedDestroys_.push_back({&object, engine_.clock.timeSinceStart() + seconds});
}

void Scene::removeComponent(Component& component) {
  if (component.removed_) return;
  // Marked now but freed in endFrame, because the step lists and a pass in progress still hold its
  // address.
  component.removed_ = true;
  removedSinceSweep_ = true;
  activityChanged();
  cancelRoutines(component);
  removeQueue_.push_back(&component);
  // A removed volume or body is out of physics at once; anything else changes only the answers
  // kept about the scene.
  if (dynamic_cast<Collider*>(&component) || dynamic_cast<Body*>(&component))
    markChanged();
  else
    ++changes_;
}

DataAsset& Scene::addAsset(std::unique_ptr<DataAsset> asset) {
  assets_.push_back(std::move(asset));
  return *assets_.back();
}

void Scene::markMoved(GameObject& object) {
  ++changes_;
  // Lists an object once however often it moves, until takeMoved clears the flag.
  if (object.moved_) return;
  object.moved_ = true;
  moved_.push_back(&object);
}

std::vector<GameObject*> Scene::takeMoved() {
  for (GameObject* o : moved_) o->moved_ = false;
  return std::exchange(moved_, {});
}

// Finding

void Scene::index(GameObject& object) {
  ++changes_;  // a new name or tag
  if (object.destroyed_) return;
  if (object.isTemplate()) return templatesByName_.add(object.name_, object);
  byName_.add(object.name_, object);
  if (!object.tag_.empty()) byTag_.add(object.tag_, object);
}

// Looks the object up under its present name and tag, so it must run before either changes.
void Scene::unindex(GameObject& object) {
  if (object.destroyed_) return;
  if (object.isTemplate()) return templatesByName_.remove(object.name_, object);
  byName_.remove(object.name_, object);
  if (!object.tag_.empty()) byTag_.remove(object.tag_, object);
}

// A subtree that changes parent changes places in scene order: out of the indexes before, back
// in after.
void Scene::indexTree(GameObject& root) {
  eachInTree(root, [&](GameObject& o) { index(o); });
}

void Scene::unindexTree(GameObject& root) {
  eachInTree(root, [&](GameObject& o) { unindex(o); });
}

GameObject* Scene::findWithTag(std::string_view tag) const { return byTag_.firstActive(tag); }

GameObject* Scene::find(std::string_view name) const { return byName_.firstActive(name); }

std::vector<GameObject*> Scene::findAllWithTag(std::string_view tag) const {
  return byTag_.allActive(tag);
}

std::vector<GameObject*> Scene::allObjects() const {
  std::vector<GameObject*> all;
  for (GameObject* root : roots_) eachInTree(*root, [&](GameObject& o) { all.push_back(&o); });
  return all;
}

// Each step of the path is the first object of that name under the step before, in the order of
// siblings, which is scene order.
GameObject* Scene::findPath(std::string_view path) const { return byName_.findPath(path); }

GameObject* Scene::findTemplate(std::string_view path) const {
  return templatesByName_.findPath(path);
}

const DataAsset* Scene::findAsset(std::string_view name) const {
  // A walk in the order of adding: of two assets with one name, the first added is found.
  for (const auto& asset : assets_)
    if (asset->name == name) return asset.get();
  return nullptr;
}

// Steps

void Scene::registerComponent(Component& c) {
  if (c.owner_->isTemplate()) return;
  ++changes_;  // it may be a volume or a camera
  const unsigned steps = c.type().steps;
  if (steps & kFrameStep) frameSteppers_.add(c);
  if (steps & kPhysicsStep) physicsSteppers_.add(c);
  if (steps & kDrawUI) uiDrawers_.add(c);
  // A component added during play wakes at once, as a clone does.
  if (started_ && !building_ && c.owner_->activeInHierarchy()) {
    c.awoken_ = true;
    c.earlyStart();
    startQueue_.push_back(&c);
  }
}

// Keeps its answer until `activity_` changes. Code that alters any of the flags read here without
// calling activityChanged leaves a stale answer.
bool Scene::runnable(const Component& c) const {
  if (c.runnableChecked_ != activity_) {
    c.runnable_ = c.started_ && c.enabled_ && !c.removed_ && c.owner_->activeInHierarchy();
    c.runnableChecked_ = activity_;
  }
  return c.runnable_;
}

void Scene::awaken(GameObject& object) {
  eachInTree(object, [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      if (c.awoken_ || c.removed_) continue;
      // Set before the call, so that an early start which wakes this tree again does not reach the
      // component twice.
      c.awoken_ = true;
      c.earlyStart();
      startQueue_.push_back(&c);
    }
  });
}

void Scene::becameActive(GameObject& object) {
  if (started_) awaken(object);
}

// Routines are ended, not paused: becoming active again does not bring them back.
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
    // A disabled or inactive component stays in the queue and is tried again at each later pass.
    if (!c->enabled_ || !c->owner_->activeInHierarchy()) continue;
    c->started_ = true;
    // `started_` is part of what runnable checks, so the kept answers must be dropped.
    activityChanged();
    c->start();
  }
  std::erase_if(startQueue_, [](Component* c) { return c->removed_ || c->started_; });
}

void Scene::start() {
  started_ = true;
  // Early starts may add roots, which would upset a walk over `roots_` itself. The components of
  // those new roots wake as they are registered, since `started_` is already set.
  for (GameObject* root : std::vector<GameObject*>(roots_)) awaken(*root);
  runStarts();
}

// While no step changes what runs, the pass calls the components found running before it; from a
// change on, it checks each later one as it comes.
template <void (Component::*step)()>
void Scene::stepAll(StepList& list) {
  if (list.checked != activity_) {
    list.running.clear();
    for (std::size_t i = 0; i < list.all.size(); ++i)
      if (runnable(*list.all[i])) list.running.push_back({list.all[i], i});
    list.checked = activity_;
  }
  const std::uint64_t activity = activity_;
  const std::size_t count = list.all.size();  // components added during the pass wait a frame
  std::size_t next = 0;
  for (const auto [c, at] : list.running) {
    // Say `all` holds A, B, C, D with B disabled, so A, C and D run. If C disables D, the pass
    // breaks with `next` at 3 and the loop below checks D and skips it. If C enables B instead, B
    // lies behind `next` and waits for the next pass.
    if (activity_ != activity) break;
    (c->*step)();
    next = at + 1;
  }
  if (activity_ == activity) return;
  for (std::size_t i = next; i < count; ++i)
    if (runnable(*list.all[i])) (list.all[i]->*step)();
}

void Scene::physicsStep() {
  runStarts();
  stepAll<&Component::physicsStep>(physicsSteppers_);
}

void Scene::frameStep() {
  runStarts();
  stepAll<&Component::frameStep>(frameSteppers_);
}

void Scene::drawUI() { stepAll<&Component::drawUI>(uiDrawers_); }

void Scene::schedule(Component& owner, Routine::Handle handle) {
  const Wait& wait = handle.promise().wait;
  // Even a wait of 0 seconds lasts until the next frame.
  routines_.push_back({&owner, handle, 0, frame_ + 1, wait.inTurn});
  if (wait.kind == Wait::Kind::Seconds)
    routines_.back().wakeAt = engine_.clock.timeSinceStart() + wait.seconds;
}

void Scene::cancelRoutines(const Component& owner) {
  for (std::size_t i = 0; i < routines_.size(); ++i) {
    Scheduled& s = routines_[i];
    if (s.owner != &owner) continue;
    s.owner = nullptr;
    // A coroutine must not be destroyed while it is executing, so one that cancels itself only
    // loses its owner here and resumeRoutines destroys it once it returns. Entries stay in place,
    // which keeps the positions of a pass in progress valid.
    if (!running_ || *running_ != i) {
      s.handle.destroy();
      s.handle = {};
    }
  }
}

void Scene::resumeRoutines() {
  const double now = engine_.clock.timeSinceStart();
  // Routines started during the pass join behind `count` and wait for a later frame.
  const std::size_t count = routines_.size();
  int turns = kTurnsPerFrame;
  for (std::size_t i = 0; i < count; ++i) {
    const Scheduled& due = routines_[i];
    // The small margin lets a wake time that rounding put just above `now` count as reached.
    if (!due.owner || frame_ < due.notBeforeFrame || due.wakeAt > now + 1e-9) continue;
    if (due.inTurn) {
      // With two turns a frame, five that come due together resume as 2, 2 and 1 over three
      // frames, if none comes due again meanwhile. Those passed over keep their places.
      if (turns == 0) continue;
      --turns;
    }
    running_ = i;
    routines_[i].handle.resume();
    running_.reset();
    Scheduled& s = routines_[i];  // resuming may have started routines and moved the list
    // The routine was cancelled while it ran, or it finished; a finished one stays suspended at
    // its end and still has to be destroyed.
    if (!s.owner || s.handle.done()) {
      s.handle.destroy();
      s.handle = {};
      s.owner = nullptr;
      continue;
    }
    s.notBeforeFrame = frame_ + 1;
    const Wait& wait = s.handle.promise().wait;
    // Counted from now, not from the time it was due: a 10 second wait due at 20 but resumed at
    // 20.02 wakes next at 30.02.
    s.wakeAt = wait.kind == Wait::Kind::Seconds ? now + wait.seconds : 0;
    s.inTurn = wait.inTurn;
  }
  std::erase_if(routines_, [](const Scheduled& s) { return !s.owner; });
}

void Scene::endFrame() {
  const double now = engine_.clock.timeSinceStart();
  std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
    if (d.at > now + 1e-9) return false;
    // Joins the queue handled below, so the object goes in this same call.
    if (GameObject* o = d.object.get()) destroy(*o);
    return true;
  });
  // Removed components leave the step lists, then their memory goes. A component told of its
  // object's end may destroy more, which goes in this same frame.
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) markDestroyed(*destroyQueue_[i]);
  if (removedSinceSweep_) {
    const auto gone = [](Component* c) { return c->removed_; };
    for (StepList* list : {&frameSteppers_, &physicsSteppers_, &uiDrawers_}) {
      std::erase_if(list->all, gone);
      // `running` still holds old positions and perhaps removed components, so it must be found
      // afresh before the next pass.
      list->checked = 0;
    }
    std::erase_if(startQueue_, gone);
    removedSinceSweep_ = false;
  }
  // Goes before the objects are freed, since it reaches each component through its owner.
  for (Component* c : removeQueue_) {
    auto& owned = c->owner_->components_;
    std::erase_if(owned, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
  }
  removeQueue_.clear();
  if (!destroyQueue_.empty()) {
    // Otherwise takeMoved would write to freed objects.
    std::erase_if(moved_, [](GameObject* o) { return o->destroyed_; });
    for (GameObject* o : destroyQueue_) detach(*o);
    destroyQueue_.clear();
    // Components of all the destroyed objects go first, so that a component's destructor can still
    // look at another of them.
    for (auto& o : objects_)
      if (o->destroyed_) o->components_.clear();
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; });
  }
  // Makes routines that were set for `frame_ + 1` eligible.
  ++frame_;
}

// Inactive objects are told too, provided the component once woke; templates are not among
// allObjects.
void Scene::quit() {
  for (GameObject* o : allObjects())
    for (auto& c : o->components_)
      if (c->awoken_ && !c->removed_) c->onQuit();
}

}  // namespace farm
