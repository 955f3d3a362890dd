#pragma once
// The menu the player opens with Esc over the field: continue, the settings (sound on or off, the
// window's size) and save and quit. Esc again, or "continue", closes it. The sound setting is kept
// in the preferences under "Sound" (1 on, 0 off; on when absent).
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/ui/text.h"

namespace farm {

inline constexpr std::string_view kSoundKey = "Sound";

class PauseMenu : public Component {
 public:
  static constexpr std::string_view typeName = "PauseMenu";
  static void operations(Operations<PauseMenu>& o);
  void visit(FieldVisitor& v) override;
  void start() override;
  void frameStep() override;

  void Open();      // the menu's first page
  void Continue();  // closes the menu
  void ShowSettings(bool shown);
  void ToggleSound();
  void NextWindowSize();  // the next of `windowSizes` after the one nearest the screen's
  void SaveAndQuit();     // ends the game as closing its window does

  ObjectRef menu;      // shown while open, over everything
  ObjectRef page;      // the first page: continue, settings, save and quit
  ObjectRef settings;  // the settings page
  Ref<Text> soundLabel;
  Ref<Text> sizeLabel;
  std::vector<Vector2> windowSizes;  // in pixels, in the order the button steps through them

 private:
  bool soundOn() const;
  void showSettingTexts();
};

}  // namespace farm
