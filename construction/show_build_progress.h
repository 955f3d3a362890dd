#pragma once
// The progress bar over the marker of a building under construction, drawn in the immediate-mode
// UI: the empty bar, the part filled in proportion to the time gone, and the whole seconds left.
// It takes the build time of the building chosen last when the marker comes into the scene.
#include <string>
#include <string_view>

#include "construction/building_so.h"
#include "platform/component.h"

namespace farm {

class ShowBuildProgress : public Component {
 public:
  static constexpr std::string_view typeName = "ShowBuildProgress";
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  void drawUI() override;

  // A build that began `secondsAgo` seconds ago and takes `seconds` in all (one resumed at a
  // later start of the game).
  void follow(float seconds, float secondsAgo);
  float fraction() const;  // of the build time gone, 0 to 1; 1 for a build time of 0 or less
  int secondsLeft() const;

  std::string background;   // the texture of the empty bar
  std::string fillTexture;  // the texture of its filled part
  AssetRef<BuildProgressSO> buildingToPlace;
  float width = 90;     // pixels
  float height = 10;    // pixels
  float startTime = 0;  // the game's time when the build began
  float buildTime = 0;  // seconds

 private:
  float elapsed() const;
};

}  // namespace farm
