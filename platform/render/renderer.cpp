/*
 * Loads and checks a renderer's fields and gives access to its two colours by property name. The
 * shape travels as text and is turned back into the enum, while getColor and setColor share one
 * lookup that logs unknown names.
 */
#include "platform/render/renderer.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/engine.h"

namespace farm {
namespace {

// In the order of Renderer::Shape, since both conversions go by position: "cylinder" is at 2, as
// Shape::Cylinder is.
constexpr std::array<std::string_view, 4> kShapeNames = {"box", "sphere", "cylinder", "plane"};

// The colour property of that name, const as the renderer is; null (and logged) for another name.
template <class R>
auto* property(R& renderer, std::string_view name) {
  if (name == "_Color") return &renderer.color;
  if (name == "_TintColor") return &renderer.tintColor;
  renderer.engine().log.error("a Renderer has no colour \"" + std::string(name) + "\" (on \"" +
                              renderer.gameObject().name() + "\")");
  // Typed from the field so that the returns agree: a const renderer yields a const pointer.
  return decltype(&renderer.color)(nullptr);
}

}  // namespace

std::string_view Renderer::shapeName(Shape shape) { return kShapeNames[std::size_t(shape)]; }

void Renderer::visit(FieldVisitor& v) {
  std::string name(shapeName(shape));
  v("shape", name);
  v("color", color);
  v("tintColor", tintColor);
  v("texture", texture);
  v("textureOffset", textureOffset);
  // An unknown name leaves `shape` as it was.
  const auto known = std::find(kShapeNames.begin(), kShapeNames.end(), name);
  if (known == kShapeNames.end())
    v.refuse("shape", "expected \"box\", \"sphere\", \"cylinder\" or \"plane\"");
  else
    shape = Shape(known - kShapeNames.begin());
}

Color Renderer::getColor(std::string_view name) const {
  const Color* p = property(*this, name);
  return p ? *p : Color(0.0f);
}

void Renderer::setColor(std::string_view name, Color value) {
  if (Color* p = property(*this, name)) *p = value;
}

}  // namespace farm
