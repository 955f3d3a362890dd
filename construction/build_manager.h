#pragma once
// Closes the building shop: a control deactivates the shop panel, and nothing else.
#include <string_view>

#include "platform/component.h"

namespace farm {

class BuildManager : public Component {
 public:
  static constexpr std::string_view typeName = "BuildManager";
  static void operations(Operations<BuildManager>& o) { o("Cancel", &BuildManager::Cancel); }
  void visit(FieldVisitor& v) override { v("shopPanel", shopPanel); }

  void Cancel() {
    if (shopPanel) shopPanel->setActive(false);
  }

  ObjectRef shopPanel;
};

}  // namespace farm
