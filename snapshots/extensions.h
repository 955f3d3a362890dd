#pragma once
// Walking a whole scene: every object under every root, as one list per root.
#include <vector>

namespace farm {

class GameObject;
class Scene;

class Extensions {
 public:
  // For each root of the scene, in root order: the root and everything below it, active or not,
  // each parent before its children, depth first.
  static std::vector<std::vector<GameObject*>> GetAllSceneObjects(const Scene& scene);

  // The elements of all inner lists, list by list, in order.
  template <class T>
  static std::vector<T> GetJaggedArrayItems(const std::vector<std::vector<T>>& arr) {
    std::vector<T> items;
    for (const std::vector<T>& inner : arr) items.insert(items.end(), inner.begin(), inner.end());
    return items;
  }
};

}  // namespace farm
