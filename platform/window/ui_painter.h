#pragma once
// Draws the user interface over the 3D scene: the scene's UI elements in their order (images, then
// the text labels on them), then what the components drew in this frame's immediate-mode pass,
// higher depths first.
#include <string>

#include "platform/ui/rect.h"
#include "platform/window/fonts.h"
#include "platform/window/textures.h"

struct ImDrawList;

namespace farm {

class Engine;
class Text;

class UiPainter {
 public:
  UiPainter(Engine& engine, const GameFonts& fonts);

  void draw(ImDrawList& list);

 private:
  void drawElements(ImDrawList& list);
  void drawImmediate(ImDrawList& list);
  // `pixels`: screen pixels a unit of the label's element.
  void drawText(ImDrawList& list, const Text& text, const Rect& box, float pixels);
  void fill(ImDrawList& list, const Rect& box, const std::string& texture, const Color& color);
  Rect fromBottomLeft(const Rect& r) const;  // a UI element's rectangle, in ImGui's units
  Rect fromPixels(const Rect& r) const;      // an immediate-mode rectangle, in ImGui's units

  Engine& engine_;
  GameFonts fonts_;
  TextureCache textures_;
  float scale_ = 1;  // ImGui's units per pixel
};

}  // namespace farm
