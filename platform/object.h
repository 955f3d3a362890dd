#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"

namespace farm {

class Component;
class ComponentType;
class Scene;
template <class T>
const ComponentType& componentType();

// Where an object is: local position, rotation and scale under its parent, and its children in
// order. World values are derived from the parents on every read; nothing is cached, so an object
// moved by code is seen at its new place at once.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  void setLocalPosition(Vector3 position);
  void setLocalRotation(Quaternion rotation);
  void setLocalScale(Vector3 scale);
  Vector3 localEulerAngles() const { return toEulerDegrees(localRotation_); }
  void setLocalEulerAngles(Vector3 degrees) { setLocalRotation(fromEulerDegrees(degrees)); }

  Vector3 position() const;
  Quaternion rotation() const;
  Vector3 lossyScale() const;
  Vector3 eulerAngles() const { return toEulerDegrees(rotation()); }
  void setPosition(Vector3 position);
  void setRotation(Quaternion rotation);
  void setEulerAngles(Vector3 degrees) { setRotation(fromEulerDegrees(degrees)); }
  Matrix4 localToWorld() const;

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* findChild(std::string_view name) const;  // first child of that name, any state
  // Moves the object under a new parent (null: a root), last among its siblings. With
  // `keepWorld` it stays where it is in the world; otherwise its local values are kept.
  void setParent(GameObject* parent, bool keepWorld = true);

 private:
  friend class Scene;
  void changed();

  GameObject& owner_;
  Vector3 localPosition_{0.0f};
  Quaternion localRotation_ = kIdentityRotation;
  Vector3 localScale_{1.0f};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
};

// A node of the scene, or of a template. Objects are made and destroyed by their scene.
class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name);
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  int layer() const { return layer_; }
  void setLayer(int layer);

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene& scene() const { return scene_; }
  bool isTemplate() const { return template_; }
  bool destroyed() const { return destroyed_; }

  template <class T>
  T* getComponent() const;
  template <class T>
  T& addComponent();
  Component* getComponent(std::string_view typeName) const;
  Component& addComponent(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class ObjectIndex;
  GameObject(Scene& scene, ObjectId id, std::string name, bool isTemplate);

  // What a lookup reads comes first, to share a cache line.
  Scene& scene_;
  mutable std::uint64_t activeChecked_ = 0;  // the scene's activity count when it was cached
  mutable bool activeCache_ = false;
  bool active_ = true;
  bool template_;
  bool destroyed_ = false;
  bool moved_ = false;  // listed among the scene's moved objects
  int layer_ = 0;
  ObjectId id_;
  std::uint64_t sibling_ = 0;  // when it joined its parent: later siblings have larger numbers
  std::string name_;
  std::string tag_;
  Transform transform_{*this};
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* GameObject::getComponent() const {
  for (const auto& c : components_)
    if (auto* match = dynamic_cast<T*>(c.get())) return match;
  return nullptr;
}

template <class T>
T& GameObject::addComponent() {
  return static_cast<T&>(addComponent(componentType<T>()));
}

template <class T>
T* Ref<T>::get() const {
  GameObject* o = object.get();
  return o ? o->template getComponent<T>() : nullptr;
}

}  // namespace farm
