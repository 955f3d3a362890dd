#pragma once
// A button: its object's UI element, pressed and released with the primary pointer, runs the
// calls wired to `onClick`, in order (the engine's pointer handling, pointer_events.h).
#include <string_view>

#include "platform/component.h"

namespace farm {

class Button : public Component {
 public:
  static constexpr std::string_view typeName = "Button";
  void visit(FieldVisitor& v) override {
    v("onClick", onClick);
    v("interactable", interactable);
  }

  Event onClick;
  bool interactable = true;  // a button that is not still takes presses but does nothing

  void click() const {
    if (interactable) onClick.invoke();
  }
};

}  // namespace farm
