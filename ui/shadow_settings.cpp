/*
 * Turns the chosen index into a stored number and a display mode, and checks that number at start.
 */
#include "ui/shadow_settings.h"

#include "platform/engine.h"

namespace farm {

void Settings::ShadowQualityIndex(int i) {
  engine().prefs.setInt(std::string(kShadowQualityKey), i + 1);
  engine().display.shadows = i == 0   ? ShadowQuality::Disable
                             : i == 1 ? ShadowQuality::HardOnly
                                      : ShadowQuality::All;
}

void CheckShadows::start() {
  // A stored 2 or 3 leaves the display's mode as it is.
  if (engine().prefs.getInt(std::string(kShadowQualityKey)) != 1) return;
  if (buttonOff) buttonOff->setActive(false);
  engine().display.shadows = ShadowQuality::Disable;
}

}  // namespace farm
