#pragma once
// The game's own pointer cursor, drawn over everything at the pointer: the normal one, or the
// one that what lies under the pointer asks for by its tag ("Enemy" and "Target", "Info"). It
// hides the system's pointer while it runs, once its texture has loaded.
#include <string>

#include "platform/component.h"
#include "platform/display.h"

namespace farm {

// How the cursor finds what lies under the pointer. This game has no 2D physics: in 2D the
// camera turns orthographic and the pointer's ray finds the object as in 3D.
enum class ProjectMode { Project3D = 0, Project2D = 1 };

class GameCursor : public Component {
 public:
  static constexpr std::string_view typeName = "GameCursor";
  static void operations(Operations<GameCursor>& o) { o("MainCursor", &GameCursor::MainCursor); }
  void visit(FieldVisitor& v) override;
  void earlyStart() override;
  void frameStep() override;
  void drawUI() override;
  ~GameCursor() override;

  void MainCursor(const std::string& tags);  // the cursor and offset for that tag

  std::string cursorNormal, cursorEnemy, cursorInfo;  // textures
  int size = 30;                                      // the cursor's side, in pixels
  ProjectMode mode = ProjectMode::Project3D;
  Vector2 offset{0.0f};  // of the cursor's top left corner from the pointer, y downwards
  std::string cursor;    // the texture drawn

 private:
  Display* hidden_ = nullptr;  // the display whose pointer it hid
};

}  // namespace farm
