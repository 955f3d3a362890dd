#pragma once
// Scene files: JSON describing a scene's objects, the templates it can clone and its data
// assets. The format is documented in docs/scene-format.md.
#include <memory>
#include <string>

namespace farm {

class Engine;
class Scene;

struct SceneLoad {
  std::unique_ptr<Scene> scene;  // null when the file was refused
  std::string error;             // "file: place: what is wrong"
};

SceneLoad loadScene(Engine& engine, const std::string& file);
SceneLoad loadSceneText(Engine& engine, const std::string& text, const std::string& file);

}  // namespace farm
