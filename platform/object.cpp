/*
 * Implements the scene's objects: their place in the tree, their active state, their names and
 * components, and references to them by id. A registry shared by all scenes is filled by the
 * constructor and emptied by the destructor, and `ObjectRef` looks its id up there on each use.
 * World placement is computed by walking up the parents. Changes are reported to the scene, which
 * keeps the indexes, the list of moved objects and the activity count that the cached active state
 * depends on.
 */
#include "platform/object.h"

#include <algorithm>
#include <cassert>
#include <unordered_map>

#include "platform/component.h"
#include "platform/scene.h"

namespace farm {
namespace {

// Every living object by id, so that references can be checked instead of dangling.
std::unordered_map<ObjectId, GameObject*>& registry() {
  static std::unordered_map<ObjectId, GameObject*> objects;
  return objects;
}

}  // namespace

ObjectRef::ObjectRef(const GameObject* object) : id_(object ? object->id() : 0) {}

// An object marked destroyed but not yet deleted is still in the registry; it reads as null here
// already.
GameObject* ObjectRef::get() const {
  if (id_ == 0) return nullptr;
  auto it = registry().find(id_);
  return it == registry().end() || it->second->destroyed() ? nullptr : it->second;
}

// The id is not checked: one that names no living object gives a reference whose `get` returns
// null.
ObjectRef ObjectRef::fromId(ObjectId id) {
  ObjectRef ref;
  ref.id_ = id;
  return ref;
}

// Transform

void Transform::changed() { owner_.scene().markMoved(owner_); }

void Transform::setLocalPosition(Vector3 position) {
  localPosition_ = position;
  changed();
}

void Transform::setLocalRotation(Quaternion rotation) {
  localRotation_ = rotation;
  changed();
}

void Transform::setLocalScale(Vector3 scale) {
  localScale_ = scale;
  changed();
}

Matrix4 Transform::localToWorld() const {
  const Matrix4 local = trs(localPosition_, localRotation_, localScale_);
  // The parent stands on the left, so a point passes through the object's own placement first and
  // the root's last.
  return parent_ ? parent_->transform().localToWorld() * local : local;
}

Vector3 Transform::position() const {
  if (!parent_) return localPosition_;
  return Vector3(parent_->transform().localToWorld() * glm::vec4(localPosition_, 1.0f));
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->transform().rotation() * localRotation_ : localRotation_;
}

// Multiplied axis by axis without regard to rotations, so under a turned parent with uneven scale
// it only approximates the true shape.
Vector3 Transform::lossyScale() const {
  return parent_ ? parent_->transform().lossyScale() * localScale_ : localScale_;
}

void Transform::setPosition(Vector3 position) {
  if (!parent_) return setLocalPosition(position);
  const Matrix4 toParent = glm::inverse(parent_->transform().localToWorld());
  setLocalPosition(Vector3(toParent * glm::vec4(position, 1.0f)));
}

void Transform::setRotation(Quaternion rotation) {
  // Undoes the parent's turn, so that `rotation()`, which multiplies by it again, gives the value
  // asked for.
  setLocalRotation(parent_ ? glm::inverse(parent_->transform().rotation()) * rotation : rotation);
}

GameObject* Transform::findChild(std::string_view name) const {
  for (GameObject* child : children_)
    if (child->name() == name) return child;
  return nullptr;
}

void Transform::setParent(GameObject* parent, bool keepWorld) {
  assert(!parent || &parent->scene() == &owner_.scene());
  // A cycle would make each walk to the root endless. Like the scene check above, this is an
  // assert and is gone in builds with NDEBUG.
  for (GameObject* p = parent; p; p = p->transform().parent())
    assert(p != &owner_ && "an object cannot become its own descendant");
  // Read while the old parent is still linked, since these values are derived through it.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  const Vector3 worldScale = lossyScale();
  const bool wasActive = owner_.activeInHierarchy();
  Scene& scene = owner_.scene();
  scene.unindexTree(owner_);
  scene.detach(owner_);
  scene.attach(owner_, parent);
  scene.indexTree(owner_);
  // Has to come before active state is read again below: the cached answer stands until the
  // scene's activity count moves.
  scene.activityChanged();
  if (keepWorld) {
    setPosition(worldPosition);
    setRotation(worldRotation);
    // The old parent's share is gone, so a world scale of 2 under a parent of scale 4 needs a
    // local 0.5. The lower bound avoids dividing by a parent scale of zero.
    const Vector3 parentScale = parent ? parent->transform().lossyScale() : Vector3(1.0f);
    setLocalScale(worldScale / glm::max(parentScale, Vector3(1e-12f)));
  }
  const bool isActive = owner_.activeInHierarchy();
  // Told last, when the object already has its new parent and placement, and only if the move
  // really switched it on or off.
  if (wasActive && !isActive) scene.becameInactive(owner_);
  if (!wasActive && isActive) scene.becameActive(owner_);
  scene.markChanged();
}

// GameObject

GameObject::GameObject(Scene& scene, ObjectId id, std::string name, bool isTemplate)
    : scene_(scene), template_(isTemplate), id_(id), name_(std::move(name)) {
  registry()[id_] = this;
}

GameObject::~GameObject() {
  // Components go while the object is still whole and registered, since their destructors may do
  // work of their own, such as leaving the physics world.
  components_.clear();
  registry().erase(id_);
}

void GameObject::setName(std::string name) {
  if (name == name_) return;
  // Taken out under the old name and put back under the new one; the order matters to an index
  // that finds entries by name.
  scene_.unindex(*this);
  name_ = std::move(name);
  scene_.index(*this);
}

void GameObject::setTag(std::string tag) {
  scene_.unindex(*this);
  tag_ = std::move(tag);
  scene_.index(*this);
}

void GameObject::setLayer(int layer) {
  layer_ = layer;
  scene_.markMoved(*this);  // physics copies the layer with the placement
}

bool GameObject::activeInHierarchy() const {
  // The walk to the root runs once per activity count; until that moves, further calls return the
  // cached answer. It stops at the first inactive ancestor.
  if (activeChecked_ != scene_.activity_) {
    activeCache_ = !destroyed_;
    for (const GameObject* o = this; o && activeCache_; o = o->transform_.parent())
      activeCache_ = o->active_;
    activeChecked_ = scene_.activity_;
  }
  return activeCache_;
}

void GameObject::setActive(bool active) {
  if (active == active_) return;
  const bool was = activeInHierarchy();
  active_ = active;
  scene_.activityChanged();
  // Under an inactive parent both answers are false: the flag changes, but neither notice is sent.
  const bool is = activeInHierarchy();
  if (was && !is) scene_.becameInactive(*this);
  if (!was && is) scene_.becameActive(*this);
  scene_.markChanged();
}

// Matches the exact type name, unlike the template version, whose `dynamic_cast` accepts derived
// types too.
Component* GameObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (c->type().name == typeName) return c.get();
  return nullptr;
}

Component& GameObject::addComponent(const ComponentType& type) {
  std::unique_ptr<Component> component = type.create();
  // Type, owner and engine are set before the scene hears of the component, so it can use them
  // from registration on.
  component->type_ = &type;
  component->owner_ = this;
  component->engine_ = &scene_.engine();
  // Taken before the pointer is moved from. It stays valid when the vector grows, as only the
  // pointers move.
  Component& added = *component;
  components_.push_back(std::move(component));
  scene_.registerComponent(added);
  return added;
}

}  // namespace farm
