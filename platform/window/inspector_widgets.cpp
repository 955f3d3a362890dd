/*
 * Shows the reflected fields of a component as ImGui widgets that read and write the fields in
 * place, so each visit draws the current values and applies any edit at once. A visit arrives at
 * the `field` overload for its type, which makes a Label as the widget's caption and id. `list`
 * hands each element back to this same visitor, so elements are drawn by the same overloads, with
 * `element_` numbering those that have no name. Object fields and event targets share `reference`,
 * whose button passes the object to `select_`.
 */
#include "platform/window/inspector_widgets.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <string>

#include "platform/object.h"

namespace farm {
namespace {

// Each widget is known by its label, so a list's elements, which have no names, are labelled by
// their index.
class Label {
 public:
  // An empty name takes the current index and moves the counter on: with `element` at 2 the label
  // is "[2]" and the counter becomes 3. A named field leaves the counter alone.
  Label(std::string_view name, int& element)
      : text_(name.empty() ? "[" + std::to_string(element++) + "]" : std::string(name)) {}
  // The pointer lives as long as the Label; a temporary Label lasts until the end of the full
  // expression, which covers the ImGui call it is passed to.
  const char* c_str() const { return text_.c_str(); }

 private:
  std::string text_;
};

std::string describe(const Argument& argument) {
  switch (kindOf(argument)) {
    case ArgumentKind::None:
      return "";
    case ArgumentKind::Bool:
      return std::get<bool>(argument) ? "true" : "false";
    case ArgumentKind::Int:
      return std::to_string(std::get<int>(argument));
    case ArgumentKind::Float:
      return std::to_string(std::get<float>(argument));
    case ArgumentKind::String:
      return "\"" + std::get<std::string>(argument) + "\"";
    case ArgumentKind::Object: {
      const GameObject* o = std::get<ObjectRef>(argument).get();
      return o ? o->name() : "null";
    }
    case ArgumentKind::Asset: {
      const DataAsset* asset = std::get<const DataAsset*>(argument);
      return asset ? asset->name : "null";
    }
  }
  return "";
}

}  // namespace

void InspectorWidgets::field(std::string_view name, bool& value) {
  ImGui::Checkbox(Label(name, element_).c_str(), &value);
}

void InspectorWidgets::field(std::string_view name, std::int32_t& value) {
  ImGui::InputScalar(Label(name, element_).c_str(), ImGuiDataType_S32, &value);
}

void InspectorWidgets::field(std::string_view name, std::int64_t& value) {
  ImGui::InputScalar(Label(name, element_).c_str(), ImGuiDataType_S64, &value);
}

void InspectorWidgets::field(std::string_view name, float& value) {
  ImGui::DragFloat(Label(name, element_).c_str(), &value, 0.05f);
}

void InspectorWidgets::field(std::string_view name, std::string& value) {
  ImGui::InputText(Label(name, element_).c_str(), &value);
}

void InspectorWidgets::field(std::string_view name, Vector3& value) {
  // ImGui edits three floats in a row from this address, so x, y and z must lie next to each
  // other.
  ImGui::DragFloat3(Label(name, element_).c_str(), &value.x, 0.05f);
}

void InspectorWidgets::field(std::string_view name, Quaternion& value) {
  Vector3 degrees = toEulerDegrees(value);
  // The angles are derived afresh on each visit and written back only after an edit, so merely
  // showing a rotation doesn't change it by rounding.
  if (ImGui::DragFloat3(Label(name, element_).c_str(), &degrees.x, 0.5f))
    value = fromEulerDegrees(degrees);
}

void InspectorWidgets::field(std::string_view name, Color& value) {
  ImGui::ColorEdit4(Label(name, element_).c_str(), &value.r);
}

void InspectorWidgets::field(std::string_view name, ObjectRef& value, std::string_view component) {
  const Label label(name, element_);
  // Reference buttons take their ids from the object's name, so two fields pointing at the same
  // object would clash without the label's scope around them.
  ImGui::PushID(label.c_str());
  reference(value.get(), component.empty() ? "object" : component);
  ImGui::SameLine();
  ImGui::TextUnformatted(label.c_str());
  ImGui::PopID();
}

void InspectorWidgets::field(std::string_view name, const DataAsset*& value,
                             std::string_view type) {
  const Label label(name, element_);
  ImGui::Text("%s: %s (%.*s)", label.c_str(), value ? value->name.c_str() : "none",
              int(type.size()), type.data());
}

void InspectorWidgets::field(std::string_view name, Event& value) {
  const Label label(name, element_);
  // The label alone is the node's id, so a changing count doesn't close it. A closed node returns
  // before TreePop, which belongs only to an open one.
  if (!ImGui::TreeNode(label.c_str(), "%s (%zu calls)", label.c_str(), value.calls.size())) return;
  if (ImGui::SmallButton("invoke")) value.invoke();
  int index = 0;
  for (const Call& call : value.calls) {
    ImGui::PushID(index++);
    reference(call.target.get(), "target");
    ImGui::SameLine();
    ImGui::Text("%s.%s(%s)", call.component.c_str(), call.operation.c_str(),
                describe(call.argument).c_str());
    ImGui::PopID();
  }
  ImGui::TreePop();
}

void InspectorWidgets::list(std::string_view name, ListField& value) {
  const Label label(name, element_);
  if (!ImGui::TreeNode(label.c_str(), "%s (%zu)", label.c_str(), value.size())) return;
  // Resizing happens before the loop below, which then walks the new size.
  if (ImGui::SmallButton("+")) value.resize(value.size() + 1);
  ImGui::SameLine();
  // The button comes first in the condition so that it is drawn for an empty list too; the size
  // test then stops the count going below zero.
  if (ImGui::SmallButton("-") && value.size() > 0) value.resize(value.size() - 1);
  // Elements count from 0 inside each list, and the outer count is put back afterwards. If a list
  // is itself element [2], its label has moved the counter to 3; its own elements start at [0],
  // and the next outer one is [3].
  const int outer = element_;
  element_ = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    ImGui::PushID(int(i));
    value.element(*this, i);
    ImGui::PopID();
  }
  element_ = outer;
  ImGui::TreePop();
}

void InspectorWidgets::reference(GameObject* object, std::string_view kind) {
  if (!object) {
    ImGui::TextDisabled("none (%.*s)", int(kind.size()), kind.data());
    return;
  }
  // ImGui hides what follows "##" but uses it in the id, so a button for an object with an empty
  // name still has one.
  if (ImGui::SmallButton((object->name() + "##reference").c_str())) select_(object);
}

}  // namespace farm
