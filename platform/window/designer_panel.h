#pragma once
// The designer's inspector (F1): the scene tree, the selected object's components with their
// fields, the recent log (its last lines) and the report events. A tool drawn over the game, not
// part of its scene.
#include <memory>

#include "platform/reflect.h"

namespace farm {

class Engine;
class TailSink;

class DesignerPanel {
 public:
  explicit DesignerPanel(Engine& engine);
  ~DesignerPanel();
  DesignerPanel(const DesignerPanel&) = delete;
  DesignerPanel& operator=(const DesignerPanel&) = delete;
  bool visible = false;
  void draw();  // between ImGui::NewFrame and ImGui::Render
  void select(GameObject* object) { selected_ = object; }

 private:
  void drawTree();
  void drawNode(GameObject& object);
  void drawSelected();
  void drawLog();
  void drawReports();

  Engine& engine_;
  std::shared_ptr<TailSink> log_;  // the last lines of the log
  ObjectRef selected_;
};

}  // namespace farm
