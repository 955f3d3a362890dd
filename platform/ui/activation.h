#pragma once
#include "platform/component.h"
#include "platform/object.h"

namespace farm {

// Lets controls show and hide its object: a button's click can call "Activation.SetActive" on
// a panel, active or not.
class Activation : public Component {
 public:
  static constexpr std::string_view typeName = "Activation";
  static void operations(Operations<Activation>& o) {
    o("SetActive", &Activation::SetActive);
    o("Toggle", &Activation::Toggle);
  }
  void SetActive(bool active) { gameObject().setActive(active); }
  void Toggle() { SetActive(!gameObject().activeSelf()); }
};

}  // namespace farm
