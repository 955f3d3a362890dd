/*
 * Keeps a list of objects for each key, sorted by their place in the scene tree, and answers
 * lookups from those lists. No position is stored in them: precedes works the order out from the
 * parents at each comparison, and add and remove find their spot by binary search on it. That
 * search holds only while the listed objects keep the places they had when added. Adding or
 * removing also empties the cache of paths that findPath fills.
 */
#include "platform/scene_index.h"

#include <algorithm>
#include <cassert>

#include "platform/object.h"

namespace farm {
namespace {

int depth(const GameObject* o) {
  int d = 0;
  for (; o->transform().parent(); o = o->transform().parent()) ++d;
  return d;
}

const GameObject* lift(const GameObject* o, int levels) {
  for (; levels > 0; --levels) o = o->transform().parent();
  return o;
}

}  // namespace

// Raises the deeper object to the other's depth, then climbs both in step until they share a
// parent, where sibling_ decides. With a at depth 3 and b at depth 1, a is lifted two levels
// first. Two roots share the null parent, so the climb ends there at the latest. An object does
// not precede itself, which the binary searches need.
bool ObjectIndex::precedes(const GameObject& a, const GameObject& b) {
  const int da = depth(&a), db = depth(&b);
  const GameObject* x = lift(&a, da - std::min(da, db));
  const GameObject* y = lift(&b, db - std::min(da, db));
  if (x == y) return da < db;  // one is the other's ancestor, which comes first
  while (x->transform().parent() != y->transform().parent()) {
    x = x->transform().parent();
    y = y->transform().parent();
  }
  return x->sibling_ < y->sibling_;
}

namespace {
bool before(const auto& a, const auto& b) { return ObjectIndex::precedes(*a.object, *b.object); }
}  // namespace

void ObjectIndex::add(const std::string& key, GameObject& object) {
  changed();
  Entries& list = lists_[key];
  const Entry entry{&object, object.transform().parent()};
  // Objects mostly join last in scene order, so try the end first.
  if (list.empty() || before(list.back(), entry))
    list.push_back(entry);
  else
    list.insert(std::upper_bound(list.begin(), list.end(), entry, before<Entry, Entry>), entry);
}

void ObjectIndex::remove(const std::string& key, GameObject& object) {
  changed();
  auto it = lists_.find(key);
  if (it == lists_.end()) return;
  Entries& list = it->second;
  // The parent can be null here, as the comparison reads only the object.
  const Entry entry{&object, nullptr};
  const auto at = std::lower_bound(list.begin(), list.end(), entry, before<Entry, Entry>);
  if (at != list.end() && at->object == &object) {
    list.erase(at);
  } else {
    assert(!"an indexed object changed places in scene order without leaving the index first");
    std::erase_if(list, [&](const Entry& e) { return e.object == &object; });
  }
  if (list.empty()) lists_.erase(it);
}

void ObjectIndex::removeDestroyed(const std::string& key) {
  changed();
  auto it = lists_.find(key);
  if (it == lists_.end()) return;
  // Asks each object instead of searching by order, so the objects must still exist; those kept
  // stay in order.
  std::erase_if(it->second, [](const Entry& e) { return e.object->destroyed(); });
  if (it->second.empty()) lists_.erase(it);
}

const ObjectIndex::Entries* ObjectIndex::entries(std::string_view key) const {
  auto it = lists_.find(key);
  return it == lists_.end() ? nullptr : &it->second;
}

GameObject* ObjectIndex::firstActive(std::string_view key) const {
  if (const Entries* list = entries(key))
    for (const Entry& e : *list)
      if (e.object->activeInHierarchy()) return e.object;
  return nullptr;
}

std::vector<GameObject*> ObjectIndex::allActive(std::string_view key) const {
  std::vector<GameObject*> found;
  if (const Entries* list = entries(key))
    for (const Entry& e : *list)
      if (e.object->activeInHierarchy()) found.push_back(e.object);
  return found;
}

GameObject* ObjectIndex::firstChild(std::string_view key, const GameObject* parent) const {
  if (const Entries* list = entries(key))
    for (const Entry& e : *list)
      if (e.parent == parent) return e.object;
  return nullptr;
}

GameObject* ObjectIndex::findPath(std::string_view path) const {
  if (const auto it = paths_.find(path); it != paths_.end()) return it->second;
  GameObject* found = walkPath(path);
  // A path that names nothing is remembered too, as null.
  paths_.emplace(path, found);
  return found;
}

GameObject* ObjectIndex::walkPath(std::string_view path) const {
  GameObject* found = nullptr;
  while (true) {
    const auto slash = path.find('/');
    found = firstChild(path.substr(0, slash), found);
    // A miss has to end the walk, since null as the next parent would mean the roots. "HUD/Money"
    // takes two steps: HUD among the roots, then Money under it.
    if (!found || slash == std::string_view::npos) return found;
    path.remove_prefix(slash + 1);
  }
}

}  // namespace farm
