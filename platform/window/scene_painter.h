#pragma once
// Draws the 3D scene as the main camera sees it: every enabled renderer of an active object, its
// primitive shape in its material's colour (colour × tint) and texture, lit by the sun, with
// depth, and the particles of every particle system. Opaque shapes go first, then see-through ones
// and the particles without writing depth. The sun casts shadows as the engine's display asks:
// none, hard or soft; the ambient light is a neutral grey until the game asks for the
// environment's lighting, which then takes the sky's tint.
#include <array>
#include <memory>
#include <string>

#include "platform/math.h"
#include "platform/window/meshes.h"
#include "platform/window/shader.h"
#include "platform/window/shadow_map.h"
#include "platform/window/textures.h"

namespace farm {

class Camera;
class Engine;
class Renderer;

class ScenePainter {
 public:
  explicit ScenePainter(Engine& engine);
  const std::string& error() const;  // empty when it can draw
  void draw(int width, int height);

 private:
  void drawShadows(const Camera& camera, int width, int height);
  // With `shader` the depth-only one, only the shapes' places are drawn.
  void drawShapes(const ShaderProgram& shader, bool seeThrough);
  void drawShape(const Renderer& renderer);
  void drawParticles();
  void followEnvironment(const Camera& camera);

  Engine& engine_;
  ShaderProgram shader_;
  ShaderProgram depthShader_;
  std::array<std::unique_ptr<Mesh>, 4> meshes_;  // by Renderer::Shape
  TextureCache textures_;
  std::unique_ptr<ShadowMap> shadows_;
  Vector3 ambient_;
  int environmentSeen_ = 0;  // the engine's environment updates followed
};

}  // namespace farm
