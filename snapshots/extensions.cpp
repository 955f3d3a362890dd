/*
 * Flattens the scene's trees by recursion, one list per root.
 */
#include "snapshots/extensions.h"

#include "platform/scene.h"

namespace farm {
namespace {

void addTree(GameObject& object, std::vector<GameObject*>& into) {
  into.push_back(&object);
  for (GameObject* child : object.transform().children()) addTree(*child, into);
}

}  // namespace

std::vector<std::vector<GameObject*>> Extensions::GetAllSceneObjects(const Scene& scene) {
  std::vector<std::vector<GameObject*>> trees;
  // `emplace_back` returns the new empty list, which `addTree` fills in place before the next root
  // can grow `trees`.
  for (GameObject* root : scene.roots()) addTree(*root, trees.emplace_back());
  return trees;
}

}  // namespace farm
