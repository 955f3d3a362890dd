#pragma once
#include "platform/component.h"

namespace farm {

// A notice that code shows by scaling it up (the "Info" notice that the player cannot pay), and
// that its control hides again by scaling it to nothing; it stays active, so code finds it by its
// tag the next time.
class Notice : public Component {
 public:
  static constexpr std::string_view typeName = "Notice";
  static void operations(Operations<Notice>& o) { o("Hide", &Notice::Hide); }

  void Hide() { transform().setLocalScale(Vector3(0.0f)); }
};

}  // namespace farm
