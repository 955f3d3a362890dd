#pragma once
// Immediate-mode UI for the components' draw step (Component::drawUI): what they draw in one UI
// pass, recorded as a list that the window paints and tests read. The engine clears it before
// every pass. Coordinates are pixels from the top left of the screen; inside a group they count
// from the group's corner, and the group clips what is drawn in it (groups nest).
#include <string>
#include <vector>

#include "platform/math.h"
#include "platform/ui/rect.h"

namespace farm {

class Gui {
 public:
  static constexpr float kDefaultFontSize = 14;

  struct Item {
    enum class Kind { Texture, Label };
    Kind kind = Kind::Texture;
    Rect rect;            // on the screen
    Rect clip;            // the part of the screen it may cover
    std::string content;  // the texture's name or the label's text
    Color color{
        1.0f};  // a texture's tint is `color`; a label's text colour is color × contentColor
    float fontSize = kDefaultFontSize;
    int depth = 0;
  };

  // The drawing state; it stays as set for the rest of the pass.
  Color color{1.0f};         // tints everything drawn
  Color contentColor{1.0f};  // tints labels' text as well
  int depth = 0;             // the window paints lower depths over higher ones

  void drawTexture(Rect rect, std::string texture);
  void label(Rect rect, std::string text, float fontSize = kDefaultFontSize);
  void beginGroup(Rect rect);
  void endGroup();  // closes the innermost group

  const std::vector<Item>& items() const { return items_; }
  // A new pass over a screen of that size: no items, no groups, white colours, depth 0.
  void clear(Vector2 screenSize);

 private:
  struct Group {
    Vector2 origin;
    Rect clip;
  };
  void add(Item::Kind kind, Rect rect, std::string content, Color tint, float fontSize);

  std::vector<Group> groups_{{Vector2(0.0f), Rect{0, 0, 1280, 720}}};  // the screen, always first
  std::vector<Item> items_;
};

}  // namespace farm
