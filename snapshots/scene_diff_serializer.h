#pragma once
// A snapshot of what was added to the running scene. Making the tool notes every object then in
// the scene; `Save` records the name, parent's name and world placement of every object not
// noted, as compact JSON under the preference "last_scene_diff"; `Recreate` puts a dark red box
// at each recorded place; `Flush` forgets the record. The noted objects are known by their
// run-time ids, so a tool only means something in the run that made it; the record outlives it.
//
// The boxes bear the recorded names, but a ray passes through them: a box named like a producer
// or a placed object must never be tapped as one.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/reflect.h"

namespace farm {

class Engine;
class GameObject;

// One recorded object.
struct NewObjectsData {
  std::string Name;
  std::string Parent;  // empty for a root of the scene
  Vector3 Position{0.0f};
  Quaternion Rotation = kIdentityRotation;
  template <class V>
  void fields(V& v) {
    v("Name", Name);
    v("Parent", Parent);
    v("Position", Position);
    v("Rotation", Rotation);
  }
  static NewObjectsData Create(const GameObject& obj);
};

struct SceneDiffWrapper {
  std::vector<NewObjectsData> Objects;
  template <class V>
  void fields(V& v) {
    v("Objects", Objects);
  }
};

class SceneDiffSerializer {
 public:
  static constexpr std::string_view kKey = "last_scene_diff";
  static constexpr Color kBoxColor{0.5f, 0.0f, 0.0f, 1.0f};

  // A new tool that notes every object now in the engine's scene.
  static SceneDiffSerializer GetSerializer(Engine& engine);
  // The run-time ids of the objects, in their order.
  static std::vector<ObjectId> Dump(const std::vector<GameObject*>& objects);

  void Save() const;
  void Recreate() const;
  void Flush() const;

  const std::vector<ObjectId>& dump() const { return _dump; }  // sorted

 private:
  SceneDiffSerializer(Engine& engine, std::vector<ObjectId> dump);
  bool noted(const GameObject& object) const;
  void makeBox(const NewObjectsData& record) const;

  Engine* engine_;
  std::vector<ObjectId> _dump;
};

}  // namespace farm
