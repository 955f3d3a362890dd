/*
 * Draws the designer's ImGui windows from the engine's current state and writes edits straight
 * back to the live objects. A click in the tree sets the selection, which the object window reads
 * later in the same draw, since the tree comes first. The log window reads a sink that the
 * constructor registers and the destructor removes, so the engine must outlive the panel.
 */
#include "platform/window/designer_panel.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/engine.h"
#include "platform/json_text.h"
#include "platform/scene_loader.h"
#include "platform/window/inspector_widgets.h"

namespace farm {
namespace {

constexpr float kPanelWidth = 380;
constexpr std::size_t kLogLinesKept = 5000;

void placeWindow(float x, float y, float width, float height) {
  // FirstUseEver lets the designer's own moves and resizes stand on later frames.
  ImGui::SetNextWindowPos({x, y}, ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize({width, height}, ImGuiCond_FirstUseEver);
}

void drawTransform(Transform& t) {
  // The widgets edit copies, and a setter runs only for the row that changed. DragFloat3 writes
  // three floats from the address of x, so x, y and z must lie next to each other.
  Vector3 position = t.localPosition(), degrees = t.localEulerAngles(), scale = t.localScale();
  if (ImGui::DragFloat3("position", &position.x, 0.05f)) t.setLocalPosition(position);
  if (ImGui::DragFloat3("rotation", &degrees.x, 0.5f)) t.setLocalEulerAngles(degrees);
  if (ImGui::DragFloat3("scale", &scale.x, 0.01f)) t.setLocalScale(scale);
}

}  // namespace

DesignerPanel::DesignerPanel(Engine& engine)
    : engine_(engine), log_(std::make_shared<TailSink>(kLogLinesKept)) {
  engine_.log.addSink(log_);
}

DesignerPanel::~DesignerPanel() { engine_.log.removeSink(log_.get()); }

void DesignerPanel::draw() {
  // The scene check is what lets drawTree dereference the scene pointer.
  if (!visible || !engine_.scene()) return;
  drawTree();
  drawSelected();
  drawLog();
  drawReports();
}

void DesignerPanel::drawTree() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  placeWindow(10, 10, kPanelWidth * 0.8f, screen.y * 0.6f);
  if (ImGui::Begin("Scene")) {
    Scene& scene = *engine_.scene();
    ImGui::Text("\"%s\", frame %llu", scene.name().c_str(),
                static_cast<unsigned long long>(scene.frame()));
    for (GameObject* root : scene.roots()) drawNode(*root);
    if (ImGui::CollapsingHeader("templates"))
      for (GameObject* root : scene.templates()) drawNode(*root);
  }
  // End must follow Begin even when Begin returns false for a collapsed window, so it stays
  // outside the if.
  ImGui::End();
}

void DesignerPanel::drawNode(GameObject& object) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (object.transform().children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (selected_.get() == &object) flags |= ImGuiTreeNodeFlags_Selected;
  if (!object.activeInHierarchy())
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
  // The id keys the node, not the name, so a rename keeps its open state.
  const bool open =
      ImGui::TreeNodeEx(reinterpret_cast<void*>(object.id()), flags, "%s", object.name().c_str());
  if (!object.activeInHierarchy()) ImGui::PopStyleColor();
  // A click on the arrow opens or closes the node without selecting it.
  if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) select(&object);
  // A closed node has pushed nothing, so it must return before TreePop.
  if (!open) return;
  for (GameObject* child : object.transform().children()) drawNode(*child);
  ImGui::TreePop();
}

void DesignerPanel::drawSelected() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  placeWindow(screen.x - kPanelWidth - 10, 10, kPanelWidth, screen.y * 0.6f);
  if (ImGui::Begin("Object")) {
    if (GameObject* object = selected_.get()) {
      std::string name = object->name(), tag = object->tag();
      if (ImGui::InputText("name", &name)) object->setName(name);
      if (ImGui::InputText("tag", &tag)) object->setTag(tag);
      bool active = object->activeSelf();
      if (ImGui::Checkbox("active", &active)) object->setActive(active);
      drawTransform(object->transform());
      // A widget may change the selection in mid-loop; the local pointer still names the old
      // object, so the new one shows from the next frame.
      InspectorWidgets widgets([this](GameObject* o) { select(o); });
      for (const auto& component : object->components()) {
        // The component's address keeps the repeated "##enabled" boxes and equal titles from
        // sharing an ImGui id.
        ImGui::PushID(component.get());
        bool enabled = component->enabled();
        if (ImGui::Checkbox("##enabled", &enabled)) component->setEnabled(enabled);
        ImGui::SameLine();
        const std::string title(component->type().name);
        if (ImGui::CollapsingHeader(title.c_str(), ImGuiTreeNodeFlags_DefaultOpen))
          editComponent(*component, widgets);
        ImGui::PopID();
      }
    } else {
      ImGui::TextDisabled("pick an object in the scene tree");
    }
  }
  ImGui::End();
}

void DesignerPanel::drawLog() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  // On a 1280 by 720 screen this starts at y 456.4 and is 253.6 high, ending at 710, 10 above the
  // bottom edge.
  placeWindow(10, screen.y * 0.62f + 10, screen.x * 0.6f, screen.y * 0.38f - 20);
  if (ImGui::Begin("Log")) {
    if (log_->dropped() > 0)
      ImGui::TextDisabled("%zu older lines are in farm.log only", log_->dropped());
    ImGuiListClipper clipper;
    // The clipper submits just the rows in view, which keeps thousands of lines cheap; it counts
    // on rows of equal height.
    clipper.Begin(int(log_->lines().size()));
    while (clipper.Step())
      for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i)
        ImGui::TextUnformatted(log_->lines()[std::size_t(i)].c_str());
    // Follows new lines only while the view is already at the bottom, so scrolling up to read is
    // not undone.
    if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY()) ImGui::SetScrollHereY(1.0f);
  }
  ImGui::End();
}

void DesignerPanel::drawReports() {
  const ImVec2 screen = ImGui::GetIO().DisplaySize;
  placeWindow(screen.x * 0.6f + 20, screen.y * 0.62f + 10, screen.x * 0.4f - 30,
              screen.y * 0.38f - 20);
  if (ImGui::Begin("Reports")) {
    for (const ServiceEvent& event : engine_.reports.events())
      ImGui::Text("%s %s", event.name.c_str(), dumpJson(event.params).c_str());
  }
  ImGui::End();
}

}  // namespace farm
