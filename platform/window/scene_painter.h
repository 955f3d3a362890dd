#pragma once
// Draws the 3D scene as the main camera sees it: every enabled renderer of an active object, its
// primitive shape in its material's colour (colour × tint) and texture, lit by one directional
// light, with depth. Opaque shapes go first, then see-through ones without writing depth.
#include <array>
#include <memory>
#include <string>

#include "platform/window/meshes.h"
#include "platform/window/shader.h"
#include "platform/window/textures.h"

namespace farm {

class Engine;
class Renderer;

class ScenePainter {
 public:
  // Textures are image files in `texturesFolder`, loaded on first use.
  ScenePainter(Engine& engine, std::string texturesFolder);
  const std::string& error() const { return shader_.error(); }  // empty when it can draw
  void draw(int width, int height);

 private:
  void drawShapes(const Matrix4& viewProjection, bool seeThrough);
  void drawShape(const Renderer& renderer);

  Engine& engine_;
  ShaderProgram shader_;
  std::array<std::unique_ptr<Mesh>, 4> meshes_;  // by Renderer::Shape
  TextureCache textures_;
};

}  // namespace farm
