#pragma once
// Drops a clone of a template on the field: a primary press on the object named "Spawn" clones
// `gameObject` where the pointer's ray meets it, raised by 1.5. A press the UI takes drops nothing.
#include <string_view>

#include "platform/camera.h"
#include "platform/component.h"

namespace farm {

inline constexpr std::string_view kSpawnName = "Spawn";

class ClickTileMap : public Component {
 public:
  static constexpr std::string_view typeName = "ClickTileMap";
  void visit(FieldVisitor& v) override {
    v("gameObject", gameObject);
    v("mainCamera", mainCamera);
  }
  void start() override;
  void frameStep() override;

  // The template to clone. (Inside this class the name hides Component::gameObject(), which it
  // does not need.)
  ObjectRef gameObject;
  Ref<Camera> mainCamera;
};

}  // namespace farm
