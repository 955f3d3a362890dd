#pragma once
// The scene owns its objects, templates and data assets, and runs each kind of step over them.
// The order of one frame's steps is Engine::frame's:
//   physics steps → pointer events → frame steps → routines → UI draw → removals.
// Objects made during a step take part from their next step; objects destroyed during a frame are
// freed when it ends, so no step ever sees a dangling object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/routine.h"
#include "platform/scene_index.h"

namespace farm {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine, std::string name = "scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  const std::string& name() const { return name_; }

  // Making and unmaking objects.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  GameObject& createTemplate(std::string name, GameObject* parent = nullptr);
  // How a clone comes into the scene; what is not given follows the original.
  struct Placement {
    GameObject* parent = nullptr;
    std::optional<std::string> name = std::nullopt;  // else the original's name + "(Clone)"
    std::optional<Vector3> position = std::nullopt;  // in the world; else its local placement
  };
  // Copies the original (a template or a scene object) with its children and every component's
  // fields. References into the original point at the copies. The copy has its name, parent and
  // place before any of its components wakes, so an early start already sees them.
  GameObject& instantiate(const GameObject& original, const Placement& placement);
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr) {
    return instantiate(original, Placement{.parent = parent});
  }
  void destroy(GameObject& object);                       // at the end of this frame
  void destroyNow(GameObject& object);                    // gone from the scene at once
  void destroyAfter(GameObject& object, double seconds);  // at the end of a later frame
  void removeComponent(Component& component);             // at the end of this frame
  DataAsset& addAsset(std::unique_ptr<DataAsset> asset);

  // Finding. Names, tags and paths are indexed: a lookup does not walk the scene.
  GameObject* findWithTag(std::string_view tag) const;  // active only, first in scene order
  GameObject* find(std::string_view name) const;        // active only, exact name
  std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  const std::vector<GameObject*>& roots() const { return roots_; }
  std::vector<GameObject*> allObjects() const;  // scene order, inactive included
  // "Root/Child/Grandchild": by name from the roots down, inactive included.
  GameObject* findPath(std::string_view path) const;
  GameObject* findTemplate(std::string_view path) const;  // the same, among the templates
  const DataAsset* findAsset(std::string_view name) const;
  const std::vector<GameObject*>& templates() const { return templateRoots_; }

  // The frame's steps, each over every object that takes part; Engine::frame calls them in order.
  void start();  // every early start, then every start
  void physicsStep();
  void frameStep();
  void resumeRoutines();
  void drawUI();
  void endFrame();
  void quit();  // the game is closing
  bool started() const { return started_; }
  std::uint64_t frame() const { return frame_; }

  // `changes()` counts every change of placement, activity, membership, names and tags, so that
  // an answer about the scene can be kept while it stays the same. For physics,
  // `structureChanges()` counts those other than placements (of the components removed, only
  // volumes and bodies), after which it copies every volume again; the objects moved since the
  // last `takeMoved()` are listed, so that only the volumes on them and under them are placed
  // again.
  std::uint64_t changes() const { return changes_; }
  std::uint64_t structureChanges() const { return structureChanges_; }
  void markChanged() {
    ++changes_;
    ++structureChanges_;
  }
  void markMoved(GameObject& object);  // its placement (or its layer) changed
  std::vector<GameObject*> takeMoved();

  // How many routines that wait in turn (WaitAwaiter::inTurn) resume in one frame.
  static constexpr int kTurnsPerFrame = 2;

  // For components.
  void schedule(Component& owner, Routine::Handle handle);
  void cancelRoutines(const Component& owner);

 private:
  friend class Component;
  friend class GameObject;
  friend class Transform;
  struct Scheduled {
    Component* owner;
    Routine::Handle handle;
    double wakeAt;
    std::uint64_t notBeforeFrame;
    bool inTurn;
  };
  struct DelayedDestroy {
    ObjectRef object;
    double at;
  };

  GameObject& make(std::string name, GameObject* parent, bool isTemplate);
  void attach(GameObject& object, GameObject* parent);
  void detach(GameObject& object);
  void index(GameObject& object);
  void unindex(GameObject& object);
  void indexTree(GameObject& root);
  void unindexTree(GameObject& root);
  void activityChanged() { ++activity_; }
  void registerComponent(Component& component);
  void awaken(GameObject& object);  // early start of what is active and not yet awake
  void becameActive(GameObject& object);
  void becameInactive(GameObject& object);
  void runStarts();
  void markDestroyed(GameObject& object);
  // The components that take part in one kind of step, in the order they joined, and the
  // positions of those whose steps run, kept while the scene's activity stays the same.
  struct StepList {
    std::vector<Component*> all;
    struct Running {
      Component* component;
      std::size_t at;  // in `all`
    };
    std::vector<Running> running;
    std::uint64_t checked = 0;  // the activity `running` was found at; 0 for none
    void add(Component& c) {
      all.push_back(&c);
      checked = 0;
    }
  };
  template <void (Component::*step)()>
  void stepAll(StepList& list);
  bool runnable(const Component& c) const;

  Engine& engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // every object and template, owned
  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templateRoots_;
  ObjectIndex byName_, byTag_, templatesByName_;
  std::vector<std::unique_ptr<DataAsset>> assets_;
  StepList frameSteppers_, physicsSteppers_, uiDrawers_;
  std::vector<Component*> startQueue_;
  std::vector<Scheduled> routines_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> removeQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<GameObject*> moved_;
  std::optional<std::size_t> running_;  // the routine being resumed
  int building_ = 0;                    // while a clone is being put together
  bool removedSinceSweep_ = false;      // the step lists hold removed components
  bool started_ = false;
  std::uint64_t frame_ = 0;
  std::uint64_t changes_ = 0;
  std::uint64_t structureChanges_ = 0;
  // Counts changes of activity, of parents and of components' being enabled, started or removed:
  // what objects and components cached of their activity before is stale.
  std::uint64_t activity_ = 1;
  std::uint64_t joins_ = 0;  // counts objects joining a parent, for their order among siblings
};

}  // namespace farm
