#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/object.h"
#include "platform/reflect.h"
#include "platform/routine.h"

namespace farm {

class Engine;
class Collider;
class ComponentType;

// The steps the engine runs. A component takes part in a step by overriding its hook; the engine
// only walks the components that do, so a component without a frame step costs nothing per frame.
enum Step : unsigned {
  kFrameStep = 1u << 0,
  kPhysicsStep = 1u << 1,
  kDrawUI = 1u << 2,
};

// Game behaviour attached to a scene object. Each class names itself in `typeName`, lists its
// fields in `visit` and may register the operations that controls invoke:
//
//   static constexpr std::string_view typeName = "Resources";
//   static void operations(Operations<Resources>& o) { o("Pay", &Resources::Pay); }
class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  virtual void visit(FieldVisitor&) {}
  virtual void earlyStart() {}  // when the scene starts (or the object first becomes active)
  virtual void start() {}       // after every early start; before the first frame step
  virtual void frameStep() {}
  virtual void physicsStep() {}
  virtual void drawUI() {}         // the immediate-mode UI pass
  virtual void onPointerDown() {}  // the primary pointer went down on this object's volume
  virtual void onOverlapBegin(Collider&) {}
  virtual void onOverlapStay(Collider&) {}
  virtual void onOverlapEnd(Collider&) {}
  virtual void onContactBegin(Collider&) {}
  virtual void onContactStay(Collider&) {}
  virtual void onContactEnd(Collider&) {}
  virtual void onQuit() {}  // the game is closing: write what the periodic saves would write
  // Its object is being destroyed during play (not when the scene ends): every component of the
  // objects going is told before any of them is marked removed.
  virtual void onDestroy() {}

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const { return owner_->transform(); }
  Scene& scene() const { return owner_->scene(); }
  Engine& engine() const { return *engine_; }
  const ComponentType& type() const { return *type_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);  // counts as a change of the scene (physics reads it)
  bool removed() const { return removed_; }
  // Runs the routine's first step now; later steps resume between frames. The routine ends
  // when this component is removed or its object is destroyed or deactivated.
  void startRoutine(Routine routine);
  void stopRoutines();

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* owner_ = nullptr;
  Engine* engine_ = nullptr;  // its scene's: steps reach it without a walk through the object
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool removed_ = false;
  mutable bool runnable_ = false;  // its steps run: kept by the scene
  mutable std::uint64_t runnableChecked_ = 0;
};

struct Operation {
  ArgumentKind argument = ArgumentKind::None;
  std::string_view assetType;  // for an asset argument: the type it must be
  std::function<void(Component&, const Argument&)> invoke;
};

class ComponentType {
 public:
  std::string_view name;
  unsigned steps = 0;
  std::unique_ptr<Component> (*create)() = nullptr;
  std::map<std::string, Operation, std::less<>> operations;
  const Operation* operation(std::string_view name) const;
};

// An operation may take a data asset of the scene, as a pointer to a const asset of its type.
template <class A>
concept AssetPointer = std::is_pointer_v<A> && std::is_const_v<std::remove_pointer_t<A>> &&
    std::is_base_of_v<DataAsset, std::remove_cv_t<std::remove_pointer_t<A>>>;

template <class T>
class Operations {
 public:
  explicit Operations(ComponentType& type) : type_(type) {}

  template <class R>
  void operator()(std::string name, R (T::*f)()) {
    type_.operations[std::move(name)] = {
        ArgumentKind::None, {}, [f](Component& c, const Argument&) { (cast(c).*f)(); }};
  }
  template <class R, class A>
  void operator()(std::string name, R (T::*f)(A)) {
    using Plain = std::remove_cvref_t<A>;
    type_.operations[std::move(name)] = {
        kind<Plain>(), assetType<Plain>(),
        [f](Component& c, const Argument& a) { (cast(c).*f)(unwrap<Plain>(a)); }};
  }

 private:
  static T& cast(Component& c) { return static_cast<T&>(c); }
  template <class A>
  static constexpr std::string_view assetType() {
    if constexpr (AssetPointer<A>)
      return std::remove_cv_t<std::remove_pointer_t<A>>::typeName;
    else
      return {};
  }
  template <class A>
  static constexpr ArgumentKind kind() {
    if constexpr (std::is_same_v<A, bool>)
      return ArgumentKind::Bool;
    else if constexpr (std::is_same_v<A, int>)
      return ArgumentKind::Int;
    else if constexpr (std::is_same_v<A, float>)
      return ArgumentKind::Float;
    else if constexpr (std::is_same_v<A, std::string>)
      return ArgumentKind::String;
    else if constexpr (AssetPointer<A>)
      return ArgumentKind::Asset;
    else {
      static_assert(std::is_same_v<A, GameObject*>,
                    "operation argument: bool, int, float, std::string, GameObject* or a "
                    "pointer to a const data asset");
      return ArgumentKind::Object;
    }
  }
  template <class A>
  static A unwrap(const Argument& a) {
    if constexpr (std::is_same_v<A, GameObject*>)
      return std::get<ObjectRef>(a).get();
    else if constexpr (AssetPointer<A>)
      return static_cast<A>(std::get<const DataAsset*>(a));
    else
      return std::get<A>(a);
  }
  ComponentType& type_;
};

template <class T>
const ComponentType& componentType() {
  static const ComponentType type = [] {
    ComponentType t;
    t.name = T::typeName;
    t.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    if (!std::is_same_v<decltype(&T::frameStep), decltype(&Component::frameStep)>)
      t.steps |= kFrameStep;
    if (!std::is_same_v<decltype(&T::physicsStep), decltype(&Component::physicsStep)>)
      t.steps |= kPhysicsStep;
    if (!std::is_same_v<decltype(&T::drawUI), decltype(&Component::drawUI)>) t.steps |= kDrawUI;
    if constexpr (requires(Operations<T> & o) { T::operations(o); }) {
      Operations<T> ops(t);
      T::operations(ops);
    }
    return t;
  }();
  return type;
}

struct AssetType {
  std::string_view name;
  std::unique_ptr<DataAsset> (*create)() = nullptr;
};

// Every component and data-asset type a scene file may name.
class TypeRegistry {
 public:
  static TypeRegistry& global();
  template <class T>
  void addComponent() {
    components_[std::string(T::typeName)] = &componentType<T>();
  }
  template <class T>
  void addAsset() {
    static const AssetType type{T::typeName, [] {
                                  auto asset = std::make_unique<T>();
                                  asset->type = T::typeName;
                                  return std::unique_ptr<DataAsset>(std::move(asset));
                                }};
    assets_[std::string(T::typeName)] = &type;
  }
  const ComponentType* component(std::string_view name) const;
  const AssetType* asset(std::string_view name) const;

 private:
  std::map<std::string, const ComponentType*, std::less<>> components_;
  std::map<std::string, const AssetType*, std::less<>> assets_;
};

// Invokes one wired call; a missing target or component is logged, not fatal.
void invoke(const Call& call);

}  // namespace farm
