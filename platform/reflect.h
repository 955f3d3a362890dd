#pragma once
// Reflection: a component lists its fields once, in `visit`, and that one list serves the scene
// loader, cloning and the inspector.
//
//   void visit(FieldVisitor& v) override { v("ClickDuration", ClickDuration); v("moveUI", moveUI);
//   }
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/math.h"

namespace farm {

class GameObject;
class DataAsset;
class FieldVisitor;

using ObjectId = std::uint64_t;  // unique within a run; 0 is no object

// A reference to a scene object or a template. It never dangles: once the object is destroyed
// it resolves to null.
class ObjectRef {
 public:
  ObjectRef() = default;
  ObjectRef(const GameObject* object);  // NOLINT: a reference is made from an object freely
  GameObject* get() const;
  ObjectId id() const { return id_; }
  static ObjectRef fromId(ObjectId id);
  explicit operator bool() const { return get() != nullptr; }
  GameObject* operator->() const { return get(); }
  GameObject& operator*() const { return *get(); }
  bool operator==(const ObjectRef&) const = default;

 private:
  ObjectId id_ = 0;
};

// A reference to the component T (a text label, say) on some object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(const GameObject* object) : object(object) {}  // NOLINT
  T* get() const;                                    // defined with GameObject
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  GameObject* gameObject() const { return object.get(); }
  ObjectRef object;
};

// A reference to a data asset of the scene (a building definition, say).
template <class T>
struct AssetRef {
  const T* get() const { return static_cast<const T*>(asset); }
  const T* operator->() const { return get(); }
  explicit operator bool() const { return asset != nullptr; }
  // An asset belongs to its scene and is shared by every component that names it; one that
  // holds shared state (the building under construction, say) is written through this.
  T* edit() const { return const_cast<T*>(get()); }
  const DataAsset* asset = nullptr;
};

// The value a control passes to an operation.
using Argument =
    std::variant<std::monostate, bool, int, float, std::string, ObjectRef, const DataAsset*>;
enum class ArgumentKind { None, Bool, Int, Float, String, Object, Asset };
const char* argumentKindName(ArgumentKind kind);
inline ArgumentKind kindOf(const Argument& a) { return ArgumentKind(a.index()); }

// One wired call of a control: the operation of a component on a target object.
struct Call {
  ObjectRef target;
  std::string component;
  std::string operation;
  Argument argument;
};

// What a button's click or a long press invokes: its calls, in order.
struct Event {
  std::vector<Call> calls;
  void invoke() const;
};

class ListField {
 public:
  virtual ~ListField() = default;
  virtual std::size_t size() const = 0;
  virtual void resize(std::size_t size) = 0;
  virtual void element(FieldVisitor& visitor, std::size_t index) = 0;  // visited with name ""
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, bool& value) = 0;
  virtual void field(std::string_view name, std::int32_t& value) = 0;
  virtual void field(std::string_view name, std::int64_t& value) = 0;
  virtual void field(std::string_view name, float& value) = 0;
  virtual void field(std::string_view name, std::string& value) = 0;
  virtual void field(std::string_view name, Vector3& value) = 0;
  // A visitor that does not know 2-vectors sees one as a 3-vector with z = 0.
  virtual void field(std::string_view name, Vector2& value) {
    Vector3 wide(value, 0.0f);
    field(name, wide);
    value = Vector2(wide);
  }
  virtual void field(std::string_view name, Quaternion& value) = 0;
  virtual void field(std::string_view name, Color& value) = 0;
  // `component` is the type the object must carry, or empty for any object.
  virtual void field(std::string_view name, ObjectRef& value, std::string_view component) = 0;
  virtual void field(std::string_view name, const DataAsset*& value, std::string_view type) = 0;
  virtual void field(std::string_view name, Event& value) = 0;
  virtual void list(std::string_view name, ListField& value) = 0;
  // Called by a component's `visit` for a value it cannot use ("size: must not be negative"); the
  // scene loader then refuses the file at that field. Other visitors ignore it.
  virtual void refuse(std::string_view /*name*/, const std::string& /*why*/) {}

  template <class T>
  void operator()(std::string_view name, T& value) {
    field(name, value);
  }
  void operator()(std::string_view name, ObjectRef& value) { field(name, value, ""); }
  template <class T>
  void operator()(std::string_view name, Ref<T>& value) {
    field(name, value.object, T::typeName);
  }
  template <class T>
  void operator()(std::string_view name, AssetRef<T>& value) {
    field(name, value.asset, T::typeName);
  }
  template <class T>
  void operator()(std::string_view name, std::vector<T>& value);
};

template <class T>
class VectorField : public ListField {
 public:
  explicit VectorField(std::vector<T>& items) : items_(items) {}
  std::size_t size() const override { return items_.size(); }
  void resize(std::size_t size) override { items_.resize(size); }
  void element(FieldVisitor& visitor, std::size_t index) override { visitor("", items_[index]); }

 private:
  std::vector<T>& items_;
};

template <class T>
void FieldVisitor::operator()(std::string_view name, std::vector<T>& value) {
  VectorField<T> items(value);
  list(name, items);
}

// A stored record loaded with the scene and referenced by components; not a scene object.
class DataAsset {
 public:
  virtual ~DataAsset() = default;
  virtual void visit(FieldVisitor&) {}
  std::string name;
  std::string_view type;  // the asset type it was made as ("BuildingSO"), set by the registry
};

}  // namespace farm
