#pragma once
// Draws the user interface over the 3D scene: the scene's UI elements in their order (images, then
// the text labels on them), then what the components drew in this frame's immediate-mode pass,
// higher depths first. Textures are the engine's (platform/textures.h), put on the graphics card
// on first use.
#include <map>
#include <string>

#include "platform/ui/rect.h"
#include "platform/window/fonts.h"
#include "platform/window/gl.h"

struct ImDrawList;

namespace farm {

class Engine;
class Text;

class UiPainter {
 public:
  UiPainter(Engine& engine, const GameFonts& fonts);
  ~UiPainter();
  UiPainter(const UiPainter&) = delete;
  UiPainter& operator=(const UiPainter&) = delete;

  void draw(ImDrawList& list);

 private:
  void drawElements(ImDrawList& list);
  void drawImmediate(ImDrawList& list);
  // `pixels`: screen pixels a unit of the label's element.
  void drawText(ImDrawList& list, const Text& text, const Rect& box, float pixels);
  void fill(ImDrawList& list, const Rect& box, const std::string& texture, const Color& color);
  Rect fromBottomLeft(const Rect& r) const;  // a UI element's rectangle, in ImGui's units
  Rect fromPixels(const Rect& r) const;      // an immediate-mode rectangle, in ImGui's units
  GLuint texture(const std::string& name);   // 0 when the file is missing or not an image

  Engine& engine_;
  GameFonts fonts_;
  std::map<std::string, GLuint, std::less<>> textures_;
  float scale_ = 1;  // ImGui's units per pixel
};

}  // namespace farm
