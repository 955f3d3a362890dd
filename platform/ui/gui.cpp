/*
 * Turns draw calls into a list of items in screen coordinates. The top of the group stack supplies
 * the origin and clip for each call, and the current colours and depth are copied into the item,
 * so later changes affect only later items.
 */
#include "platform/ui/gui.h"

#include <algorithm>
#include <cassert>

namespace farm {
namespace {

// Rectangles that do not meet give a size of 0, not a negative one: spans 0 to 100 and 150 to 200
// give left 150 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
  const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

}  // namespace

void Gui::clear(Vector2 screenSize) {
  groups_ = {{Vector2(0.0f), Rect{0, 0, screenSize.x, screenSize.y}}};
  items_.clear();
  color = contentColor = Color(1.0f);
  depth = 0;
}

void Gui::add(Item::Kind kind, Rect rect, std::string content, Color tint, float fontSize) {
  const Group& group = groups_.back();
  rect.x += group.origin.x;
  rect.y += group.origin.y;
  items_.push_back({kind, rect, group.clip, std::move(content), tint, fontSize, depth});
}

void Gui::drawTexture(Rect rect, std::string texture) {
  add(Item::Kind::Texture, rect, std::move(texture), color, kDefaultFontSize);
}

void Gui::label(Rect rect, std::string text, float fontSize) {
  add(Item::Kind::Label, rect, std::move(text), color * contentColor, fontSize);
}

void Gui::beginGroup(Rect rect) {
  const Group& outer = groups_.back();
  const Rect onScreen{outer.origin.x + rect.x, outer.origin.y + rect.y, rect.width, rect.height};
  // Clipping to the outer group keeps a nested group from drawing outside any of its ancestors.
  groups_.push_back({{onScreen.x, onScreen.y}, intersect(onScreen, outer.clip)});
}

void Gui::endGroup() {
  assert(groups_.size() > 1 && "Gui::endGroup without a matching beginGroup");
  if (groups_.size() > 1) groups_.pop_back();
}

}  // namespace farm
