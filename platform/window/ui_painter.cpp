/*
 * Turns the scene's UI elements and the queued immediate-mode items into ImGui draw commands. Each
 * draw first works out the scale from screen pixels to ImGui's units, which the rectangle
 * conversions and font sizes after it rely on. Elements go into the list before the immediate
 * items and so lie beneath them. Both kinds share one fill routine and one texture cache, while
 * their text is laid out by different rules.
 */
#include "platform/window/ui_painter.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "platform/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_element.h"

namespace farm {
namespace {

ImU32 packed(const Color& c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

ImVec2 corner(const Rect& r) { return {r.x, r.y}; }

ImVec2 farCorner(const Rect& r) { return {r.x + r.width, r.y + r.height}; }

// The shown UI elements of the scene, bottom first: by order, then in scene order.
std::vector<const UIElement*> elementsInOrder(const Scene& scene) {
  std::vector<const UIElement*> elements;
  for (const GameObject* object : scene.allObjects())
    if (const auto* element = object->getComponent<UIElement>(); element && element->shown())
      elements.push_back(element);
  std::stable_sort(elements.begin(), elements.end(),
                   [](const UIElement* a, const UIElement* b) { return a->order < b->order; });
  return elements;
}

}  // namespace

UiPainter::UiPainter(Engine& engine, const GameFonts& fonts)
    : engine_(engine), fonts_(fonts), textures_(engine, TextureCache::Edges::Clamp) {}

void UiPainter::draw(ImDrawList& list) {
  if (!engine_.scene()) return;
  const float pixelsHigh = engine_.screenSize.y;
  // With a display 720 units high on a screen of 1440 pixels the scale is 0.5. The height alone
  // decides it for both axes, and a screen without height falls back to 1.
  scale_ = pixelsHigh > 0 ? ImGui::GetIO().DisplaySize.y / pixelsHigh : 1.0f;
  drawElements(list);
  drawImmediate(list);
}

Rect UiPainter::fromBottomLeft(const Rect& r) const {
  // UI elements measure y upwards from the bottom, ImGui downwards from the top. On a screen 1080
  // pixels high, a box at y 100 with height 50 has its top edge at 1080 - 100 - 50 = 930.
  return fromPixels({r.x, engine_.screenSize.y - r.y - r.height, r.width, r.height});
}

Rect UiPainter::fromPixels(const Rect& r) const {
  return {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_};
}

void UiPainter::drawElements(ImDrawList& list) {
  for (const UIElement* element : elementsInOrder(*engine_.scene())) {
    const Rect box = fromBottomLeft(element->rect());
    const GameObject& object = element->gameObject();
    // An object may carry both an image and a text; the image goes first so that the label lies on
    // it.
    if (const auto* image = object.getComponent<Image>(); image && image->enabled())
      fill(list, box, image->texture, image->color);
    if (const auto* text = object.getComponent<Text>(); text && text->enabled())
      drawText(list, *text, box, element->screenScale());
  }
}

void UiPainter::drawText(ImDrawList& list, const Text& text, const Rect& box, float pixels) {
  const char* begin = text.text.c_str();
  const char* end = begin + text.text.size();
  // A label that would spill out of its box, wrapped, is drawn smaller until it fits.
  auto [font, size] = fonts_.labelsAt(text.fontSize * pixels * scale_);
  // Measured with the same wrap width that AddText gets below, so the extent is that of the text
  // as drawn.
  ImVec2 extent = font->CalcTextSizeA(size, box.width, box.width, begin, end);
  while (extent.y > box.height) {
    const auto smaller = fonts_.below(size);
    // When no smaller size is left, the label is drawn at the last one even if it still spills
    // over.
    if (!smaller) break;
    std::tie(font, size) = *smaller;
    extent = font->CalcTextSizeA(size, box.width, box.width, begin, end);
  }
  float x = box.x;
  // In a box 200 wide, a text 120 wide moves by 40 when centred and by 80 when right-aligned. Any
  // other alignment value leaves it at the left edge.
  if (text.alignment == "center") x += (box.width - extent.x) / 2;
  if (text.alignment == "right") x += box.width - extent.x;
  // On whole pixels, as the glyphs were rasterised.
  const ImVec2 at{std::round(x), std::round(box.y + (box.height - extent.y) / 2)};
  list.AddText(font, size, at, packed(text.color), begin, end, box.width);
}

void UiPainter::fill(ImDrawList& list, const Rect& box, const std::string& name,
                     const Color& color) {
  if (name.empty()) {
    list.AddRectFilled(corner(box), farCorner(box), packed(color));
    return;
  }
  // A texture id of 0 draws nothing at all, unlike an empty name, which gives a plain rectangle.
  // The colour tints a texture that is found.
  if (const GLuint id = textures_.get(name))
    list.AddImage(reinterpret_cast<ImTextureID>(std::uintptr_t(id)), corner(box), farCorner(box),
                  {0, 0}, {1, 1}, packed(color));
}

void UiPainter::drawImmediate(ImDrawList& list) {
  // The sort works on pointers into the GUI's list, so that list must not change until the loop
  // below has finished.
  std::vector<const Gui::Item*> items;
  for (const Gui::Item& item : engine_.gui.items()) items.push_back(&item);
  // Lower depths are painted over higher ones; equal depths keep the order they were drawn in.
  std::stable_sort(items.begin(), items.end(),
                   [](const Gui::Item* a, const Gui::Item* b) { return a->depth > b->depth; });
  for (const Gui::Item* item : items) {
    const Rect box = fromPixels(item->rect), clip = fromPixels(item->clip);
    // The last argument intersects this clip with the one already in force, so an item cannot draw
    // outside an enclosing clip. Each push needs its pop at the end of the pass.
    list.PushClipRect(corner(clip), farCorner(clip), true);
    if (item->kind == Gui::Item::Kind::Texture) {
      fill(list, box, item->content, item->color);
    } else {
      const char* begin = item->content.c_str();
      const auto [font, size] = fonts_.labelsAt(item->fontSize * scale_);
      const ImVec2 at{std::round(box.x), std::round(box.y)};
      // Unlike a UI label, this text starts at the top left of its box and is neither aligned nor
      // made smaller to fit.
      list.AddText(font, size, at, packed(item->color), begin, begin + item->content.size(),
                   box.width);
    }
    list.PopClipRect();
  }
}

}  // namespace farm
