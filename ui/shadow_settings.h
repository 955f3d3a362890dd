#pragma once
// The player's shadow setting, kept in the preferences under "ShadowQuality" as the index chosen
// plus one: Settings applies a choice at once, and at the next start CheckShadows applies only
// the choice of no shadows (stored as 1), hiding the control that switches them off.
#include <string_view>

#include "platform/component.h"

namespace farm {

inline constexpr std::string_view kShadowQualityKey = "ShadowQuality";

class Settings : public Component {
 public:
  static constexpr std::string_view typeName = "Settings";
  static void operations(Operations<Settings>& o) {
    o("ShadowQualityIndex", &Settings::ShadowQualityIndex);
  }
  // 0: no shadows, 1: hard shadows only, any other: hard and soft.
  void ShadowQualityIndex(int i);
};

class CheckShadows : public Component {
 public:
  static constexpr std::string_view typeName = "CheckShadows";
  void visit(FieldVisitor& v) override { v("buttonOff", buttonOff); }
  void start() override;
  ObjectRef buttonOff;  // hidden when the shadows are off
};

}  // namespace farm
