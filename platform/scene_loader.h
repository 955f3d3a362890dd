#pragma once
// Scene files: JSON describing a scene's objects, the templates it can clone and its data
// assets. The format is documented in docs/scene-format.md.
#include <memory>
#include <optional>
#include <string>

#include "platform/component_json.h"

namespace farm {

class Component;
class Engine;
class Scene;

struct SceneLoad {
  std::unique_ptr<Scene> scene;  // null when the file was refused
  std::string error;             // "file: place: what is wrong"
};

SceneLoad loadScene(Engine& engine, const std::string& file);
SceneLoad loadSceneText(Engine& engine, const std::string& text, const std::string& file);

// Sets one field of a component of a running scene from the form a scene file gives it
// (references as paths). False with the reason in `error`; the field may then be partly set.
bool readSceneField(Component& component, const std::string& field, const Json& value,
                    std::string& error);
// One field of a component as a scene file would write it (references by name); null with the
// reason in `error` when the component declares no such field.
std::optional<Json> writeSceneField(Component& component, const std::string& field,
                                    std::string& error);
// What that field would hold once readSceneField had set it to `value`, written as
// writeSceneField writes it, so that the two compare; the component itself stays as it is.
std::optional<Json> sceneFieldAfter(Component& component, const std::string& field,
                                    const Json& value, std::string& error);
// Lets `editor`, the designer's inspector say, change the component's fields in a running scene;
// a change counts as a change of the scene, so that physics sees a resized volume at once.
void editComponent(Component& component, FieldVisitor& editor);

}  // namespace farm
