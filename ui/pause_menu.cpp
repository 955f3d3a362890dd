/*
 * Shows and hides the menu by switching its objects active, and passes the settings on to the
 * engine. start() applies the stored sound setting; after that the key in frameStep() and the
 * named operations lead to the same methods. Resizing and quitting are left as requests in
 * `windowRequests`.
 */
#include "ui/pause_menu.h"

#include <algorithm>
#include <cmath>

#include "platform/engine.h"

namespace farm {
namespace {

constexpr std::string_view kMenuKey = "escape";

// An unset or vanished object is skipped, so a menu may lack any of its parts.
void setActive(const ObjectRef& object, bool active) {
  if (object) object->setActive(active);
}

std::string sizeText(Vector2 size) {
  return std::to_string(int(size.x)) + " × " + std::to_string(int(size.y));
}

}  // namespace

void PauseMenu::operations(Operations<PauseMenu>& o) {
  o("Open", &PauseMenu::Open);
  o("Continue", &PauseMenu::Continue);
  o("ShowSettings", &PauseMenu::ShowSettings);
  o("ToggleSound", &PauseMenu::ToggleSound);
  o("NextWindowSize", &PauseMenu::NextWindowSize);
  o("SaveAndQuit", &PauseMenu::SaveAndQuit);
}

void PauseMenu::visit(FieldVisitor& v) {
  v("menu", menu);
  v("page", page);
  v("settings", settings);
  v("soundLabel", soundLabel);
  v("sizeLabel", sizeLabel);
  v("windowSizes", windowSizes);
  // Written as a negated test so that a NaN size is refused too.
  for (const Vector2 size : windowSizes)
    if (!(size.x >= 100 && size.y >= 100)) v.refuse("windowSizes", "a size is at least 100 x 100");
}

void PauseMenu::start() {
  engine().audio.muted = !soundOn();
  showSettingTexts();
}

void PauseMenu::frameStep() {
  if (!engine().input.keyDown(kMenuKey)) return;
  // The menu object's own active flag is the open state; there is no second flag to keep in step.
  if (menu && menu->activeSelf())
    Continue();
  else
    Open();
}

void PauseMenu::Open() {
  setActive(menu, true);
  // Closing leaves the pages as they were, so opening has to return to the first one.
  ShowSettings(false);
}

void PauseMenu::Continue() { setActive(menu, false); }

void PauseMenu::ShowSettings(bool shown) {
  // The texts are refreshed at each switch of page, since the window's size may have changed
  // meanwhile.
  showSettingTexts();
  setActive(page, !shown);
  setActive(settings, shown);
}

void PauseMenu::ToggleSound() {
  // The preference is stored first because the mute and the label both read it back through
  // soundOn().
  engine().prefs.setInt(std::string(kSoundKey), soundOn() ? 0 : 1);
  engine().audio.muted = !soundOn();
  showSettingTexts();
}

void PauseMenu::NextWindowSize() {
  if (windowSizes.empty()) return;
  const Vector2 screen = engine().screenSize;
  const auto distance = [&](Vector2 size) { return glm::length(size - screen); };
  // The screen need not match a listed size. With 1280 × 720 and 1600 × 900 listed, a 1300 × 700
  // screen is nearest the first, so the second is chosen; after the last the list starts over. Of
  // equally near sizes the earlier one counts.
  const auto nearest =
      std::min_element(windowSizes.begin(), windowSizes.end(),
                       [&](Vector2 a, Vector2 b) { return distance(a) < distance(b); });
  const Vector2 next =
      std::next(nearest) == windowSizes.end() ? windowSizes.front() : *std::next(nearest);
  engine().windowRequests.size = next;
  // Shows the requested size, as `screenSize` was read before the request was made.
  if (Text* label = sizeLabel.get()) label->text = "Окно: " + sizeText(next);
}

void PauseMenu::SaveAndQuit() { engine().windowRequests.close = true; }

bool PauseMenu::soundOn() const { return engine().prefs.getInt(std::string(kSoundKey), 1) != 0; }

void PauseMenu::showSettingTexts() {
  if (Text* label = soundLabel.get()) label->text = soundOn() ? "Звук: вкл" : "Звук: выкл";
  if (Text* label = sizeLabel.get()) label->text = "Окно: " + sizeText(engine().screenSize);
}

}  // namespace farm
