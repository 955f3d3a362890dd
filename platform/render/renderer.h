#pragma once
// How an object looks on the field: a primitive shape in its object's space (a unit box, a
// sphere of diameter 1, a cylinder of diameter 1 and height 2 along y, or a 10 by 10 plane facing
// up) drawn with its own material's colours, and, when it names one, its texture: a file of the
// textures folder, tinted by the colours and moved across the shape by `textureOffset`. The window
// draws every enabled renderer of an active object; Component::setEnabled hides and shows it.
#include <string>
#include <string_view>

#include "platform/component.h"

namespace farm {

class Renderer : public Component {
 public:
  static constexpr std::string_view typeName = "Renderer";
  enum class Shape { Box, Sphere, Cylinder, Plane };
  void visit(FieldVisitor& v) override;

  Shape shape = Shape::Box;
  Color color{1.0f};            // the material's "_Color"
  Color tintColor{1.0f};        // the material's "_TintColor"
  std::string texture;          // empty for the plain colours
  Vector2 textureOffset{0.0f};  // in texture widths and heights

  // The material's colour properties by name: "_Color" and "_TintColor". Another name is a
  // mistake of the caller: it is logged, reads as transparent black and is not stored.
  Color getColor(std::string_view property) const;
  void setColor(std::string_view property, Color value);
  static std::string_view shapeName(Shape shape);
};

}  // namespace farm
