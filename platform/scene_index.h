#pragma once
// The scene's indexes of objects by name and by tag. The objects under each key are kept in
// scene order (depth first: a parent before its children, siblings in the order they joined),
// so a lookup reads the first active one at once, and nothing is renumbered when objects are
// made, moved to other parents or destroyed: only the moved objects change places in their
// lists.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace farm {

class GameObject;

class ObjectIndex {
 public:
  // Whether `a` comes before `b` in scene order; both in the same scene or both templates.
  static bool precedes(const GameObject& a, const GameObject& b);

  // An object joins under its key once it has its parent, and leaves before it changes parents.
  void add(const std::string& key, GameObject& object);
  void remove(const std::string& key, GameObject& object);
  // Drops the destroyed objects under `key`, at once for many.
  void removeDestroyed(const std::string& key);

  GameObject* firstActive(std::string_view key) const;
  std::vector<GameObject*> allActive(std::string_view key) const;  // in scene order
  // The first under `key` whose parent is `parent` (null: a root), active or not.
  GameObject* firstChild(std::string_view key, const GameObject* parent) const;
  // Each name of a slash-separated path is the first child of that name under the one before.
  // The paths asked for are remembered until an object joins or leaves.
  GameObject* findPath(std::string_view path) const;

 private:
  struct Entry {
    GameObject* object;
    const GameObject* parent;  // kept here so that a path step reads no object
  };
  // Looks keys up as views, without making strings. Not noexcept, so that the table keeps each
  // key's hash instead of hashing the keys it passes again.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>{}(key);
    }
  };
  using Entries = std::vector<Entry>;
  const Entries* entries(std::string_view key) const;

  GameObject* walkPath(std::string_view path) const;
  void changed() {
    if (!paths_.empty()) paths_.clear();
  }

  std::unordered_map<std::string, Entries, Hash, std::equal_to<>> lists_;
  mutable std::unordered_map<std::string, GameObject*, Hash, std::equal_to<>> paths_;
};

}  // namespace farm
