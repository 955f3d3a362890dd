/*
 * Records the tiles' places at start, then hands them out again by count: a frame that finds
 * `check` false runs one sort, which reads each tile through entry() before moving any.
 */
#include "ui/sorting_supplies.h"

#include <algorithm>

#include "platform/engine.h"
#include "platform/ui/text.h"
#include "state/counts.h"

namespace farm {

void SortingSupplies::visit(FieldVisitor& v) {
  v("supplies", supplies);
  v("check", check);
  v("transforms", transforms);
}

void SortingSupplies::start() {
  transforms.clear();
  // An empty reference still adds a place, (0, 0).
  for (const ObjectRef& tile : supplies)
    transforms.push_back(tile ? T(tile->transform().position()) : T(0.0f));
}

void SortingSupplies::frameStep() {
  if (check) return;
  // Set even if the sort then fails, so an unreadable count is logged once per request, not every
  // frame.
  check = true;
  SortUI();
}

void SortingSupplies::SortUI() {
  std::vector<Item> items;
  for (const ObjectRef& tile : supplies) {
    if (!tile) continue;
    const std::optional<Item> item = entry(*tile);
    if (!item) return;
    items.push_back(*item);
  }
  // Stable, so equal counts keep their order in `supplies`: counts 3, 0, 3 put the first tile
  // first, the third second and the second last, hidden.
  std::ranges::stable_sort(items, std::greater{}, &Item::count);
  for (std::size_t j = 0; j < items.size() && j < transforms.size(); ++j) {
    GameObject& tile = *items[j].obj;
    tile.transform().setPosition({transforms[j].x, transforms[j].y, 0.0f});
    tile.setActive(items[j].count > 0);
  }
}

std::optional<SortingSupplies::Item> SortingSupplies::entry(GameObject& tile) {
  Item item{0, &tile};
  for (const GameObject* child : tile.transform().children()) {
    if (child->name() == "Image") continue;
    const Text* label = child->getComponent<Text>();
    const std::optional<std::int32_t> count = label ? parseCount(label->text) : std::nullopt;
    if (!count) {
      engine().log.error("SortingSupplies: \"" + tile.name() + "/" + child->name() + "\" " +
                         (label ? "shows \"" + label->text + "\", not a count" : "has no label") +
                         "; the tiles stay where they were");
      return std::nullopt;
    }
    // A later child overwrites this; with no child but "Image" the count stays 0.
    item.count = *count;
  }
  return item;
}

}  // namespace farm
