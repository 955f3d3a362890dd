/*
 * Works the bar out afresh from the game clock at each draw, so startTime and buildTime are all
 * the progress it stores. earlyStart() sets both from the building chosen last, and follow()
 * replaces them for a given build, so follow() has to come after it.
 */
#include "construction/show_build_progress.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/engine.h"

namespace farm {

void ShowBuildProgress::visit(FieldVisitor& v) {
  v("background", background);
  v("fillTexture", fillTexture);
  v("buildingToPlace", buildingToPlace);
  v("width", width);
  v("height", height);
  v("startTime", startTime);
  v("buildTime", buildTime);
}

void ShowBuildProgress::earlyStart() {
  startTime = float(engine().clock.timeSinceStart());
  const BuildingSO* building = buildingToPlace ? buildingToPlace->currentBuilding.get() : nullptr;
  buildTime = building ? building->buildTime : 0;
}

void ShowBuildProgress::follow(float seconds, float secondsAgo) {
  buildTime = seconds;
  // At game time 10, a build that began 2 seconds ago gets startTime 8, so elapsed() gives 2 at
  // once.
  startTime = float(engine().clock.timeSinceStart()) - secondsAgo;
}

float ShowBuildProgress::elapsed() const {
  return float(engine().clock.timeSinceStart()) - startTime;
}

// With no time to build there is nothing to wait for: the bar is full and no second is left.
float ShowBuildProgress::fraction() const {
  if (!(buildTime > 0)) return 1;
  return std::clamp(elapsed() / buildTime, 0.0f, 1.0f);
}

int ShowBuildProgress::secondsLeft() const {
  if (!(buildTime > 0)) return 0;
  // Rounded up, so 2.3 seconds left show as 3.
  return int(std::ceil(buildTime - elapsed()));
}

void ShowBuildProgress::drawUI() {
  const Camera* camera = engine().mainCamera();
  if (!camera) return;
  const Vector3 onScreen = camera->worldToScreenPoint(transform().position());
  const float left = onScreen.x - width * 0.5f;
  // Screen points count y from the bottom and the UI from the top, hence the subtraction; a height
  // of 10 puts the bar's top 40 pixels above the point.
  const float top = engine().screenSize.y - onScreen.y - height * 4;
  Gui& gui = engine().gui;
  gui.color = Color(1.0f);
  gui.beginGroup({left, top, width, height});
  gui.drawTexture({0, 0, width, height}, background);
  // The fill is drawn at full size inside a narrower group, so it is cut off rather than squeezed:
  // 0.4 of 90 pixels shows 36.
  gui.beginGroup({0, 0, width * fraction(), height});
  gui.drawTexture({0, 0, width, height}, fillTexture);
  gui.endGroup();
  gui.endGroup();
  gui.contentColor = Color(0.0f, 0.0f, 0.0f, 1.0f);
  gui.label({left + width * 0.5f, top - height * 0.5f, width, 75}, std::to_string(secondsLeft()));
}

}  // namespace farm
