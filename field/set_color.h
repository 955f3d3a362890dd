#pragma once
// A seed button named after its seed: `SetColors` makes its seed the one chosen, and the button
// stays opaque while it is; the buttons of the other seeds turn half transparent.
#include <string_view>

#include "platform/component.h"

namespace farm {

class Garden;

class SetColor : public Component {
 public:
  static constexpr std::string_view typeName = "SetColor";
  static void operations(Operations<SetColor>& o);
  void visit(FieldVisitor& v) override { v("plant", plant); }
  void frameStep() override;

  void SetColors();
  void ClearSelectedPlant();

  ObjectRef plant;  // the field controller's object, looked up every frame

 private:
  Garden* garden();
};

}  // namespace farm
