/*
 * Carries out the parts of a component's life that need its scene, and turns wired calls into
 * method calls. Enabling changes are reported to the scene, and routines are handed to it for
 * scheduling and cancelling. A wired call goes from its target object to the named component, then
 * through that component's type to the registered operation.
 */
#include "platform/component.h"

#include "platform/engine.h"
#include "platform/scene.h"

namespace farm {

Component::~Component() = default;

void Component::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  // Without an owner there is no scene to tell, as scene() goes through owner_.
  if (!owner_) return;
  scene().activityChanged();
  scene().markChanged();
}

void Component::startRoutine(Routine routine) {
  // Once released, the handle must either be destroyed here or passed to the scene.
  Routine::Handle handle = routine.release();
  if (!handle) return;
  if (handle.done() || removed_ || owner_->isTemplate() || !owner_->activeInHierarchy()) {
    handle.destroy();
    return;
  }
  scene().schedule(*this, handle);
}

void Component::stopRoutines() { scene().cancelRoutines(*this); }

const Operation* ComponentType::operation(std::string_view name) const {
  auto it = operations.find(name);
  return it == operations.end() ? nullptr : &it->second;
}

const char* argumentKindName(ArgumentKind kind) {
  // Indexed by the enum's value, so the order must follow ArgumentKind.
  static const char* names[] = {"none", "bool", "int", "float", "string", "object", "asset"};
  return names[int(kind)];
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

const ComponentType* TypeRegistry::component(std::string_view name) const {
  auto it = components_.find(name);
  return it == components_.end() ? nullptr : it->second;
}

const AssetType* TypeRegistry::asset(std::string_view name) const {
  auto it = assets_.find(name);
  return it == assets_.end() ? nullptr : it->second;
}

void invoke(const Call& call) {
  GameObject* target = call.target.get();
  if (!target) return;  // the wired object is gone: the call does nothing, as an unset target
  Component* component = target->getComponent(call.component);
  const Operation* operation = component ? component->type().operation(call.operation) : nullptr;
  // Kinds must match exactly, with no int to float conversion: the operation reads the variant
  // with std::get of its own type.
  if (!operation || operation->argument != kindOf(call.argument)) {
    target->scene().engine().log.error("no operation " + call.component + "." + call.operation +
                                       " taking " + argumentKindName(kindOf(call.argument)) +
                                       " on \"" + target->name() + "\"");
    return;
  }
  operation->invoke(*component, call.argument);
}

void Event::invoke() const {
  for (const Call& call : calls) farm::invoke(call);
}

}  // namespace farm
