#pragma once
#include <string>

#include "platform/component.h"

namespace farm {

// Fills its object's UI element with a colour, or with a texture tinted by it.
class Image : public Component {
 public:
  static constexpr std::string_view typeName = "Image";
  void visit(FieldVisitor& v) override {
    v("color", color);
    v("texture", texture);
  }

  Color color{1.0f, 1.0f, 1.0f, 1.0f};
  std::string texture;  // a file under the game's textures; empty: the plain colour
};

}  // namespace farm
