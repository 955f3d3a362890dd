#include "platform/window/scene_painter.h"

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/renderer.h"

namespace farm {
namespace {

// The sky when the scene has no main camera to say its background.
const Color kNoCameraBackground{0.2f, 0.2f, 0.22f, 1.0f};
// Sunlight from above, a little from the left and from behind the camera.
const Vector3 kTowardsLight = glm::normalize(Vector3(-0.4f, 1.0f, -0.6f));
constexpr float kAmbient = 0.45f;

constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform vec2 textureOffset;
out vec3 worldNormal;
out vec2 textureAt;
void main() {
  worldNormal = transpose(inverse(mat3(model))) * normal;
  textureAt = uv + textureOffset;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec2 textureAt;
uniform vec4 color;
uniform bool textured;
uniform sampler2D image;
uniform vec3 towardsLight;
uniform float ambient;
out vec4 fragment;
void main() {
  float light = ambient + (1.0 - ambient) * max(dot(normalize(worldNormal), towardsLight), 0.0);
  vec4 surface = textured ? color * texture(image, textureAt) : color;
  fragment = vec4(surface.rgb * light, surface.a);
}
)";

Color materialColor(const Renderer& renderer) { return renderer.color * renderer.tintColor; }

}  // namespace

ScenePainter::ScenePainter(Engine& engine, std::string texturesFolder)
    : engine_(engine),
      shader_(kVertexShader, kFragmentShader),
      textures_(engine, std::move(texturesFolder), TextureCache::Edges::Repeat) {
  meshes_[std::size_t(Renderer::Shape::Box)] = std::make_unique<Mesh>(boxMesh());
  meshes_[std::size_t(Renderer::Shape::Sphere)] = std::make_unique<Mesh>(sphereMesh());
  meshes_[std::size_t(Renderer::Shape::Cylinder)] = std::make_unique<Mesh>(cylinderMesh());
  meshes_[std::size_t(Renderer::Shape::Plane)] = std::make_unique<Mesh>(planeMesh());
}

void ScenePainter::draw(int width, int height) {
  const Camera* camera = engine_.mainCamera();
  const Color sky = camera ? camera->background : kNoCameraBackground;
  glViewport(0, 0, width, height);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera || !shader_.valid()) return;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_.use();
  shader_.set("towardsLight", kTowardsLight);
  shader_.set("ambient", kAmbient);
  shader_.set("image", 0);
  glActiveTexture(GL_TEXTURE0);
  const Matrix4 viewProjection = camera->projection() * camera->view();
  drawShapes(viewProjection, false);
  glDepthMask(GL_FALSE);
  drawShapes(viewProjection, true);
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void ScenePainter::drawShapes(const Matrix4& viewProjection, bool seeThrough) {
  shader_.set("viewProjection", viewProjection);
  for (GameObject* object : engine_.scene()->allObjects()) {
    const auto* renderer = object->getComponent<Renderer>();
    if (!renderer || !renderer->enabled() || !object->activeInHierarchy()) continue;
    if ((materialColor(*renderer).a < 1.0f) == seeThrough) drawShape(*renderer);
  }
}

void ScenePainter::drawShape(const Renderer& renderer) {
  shader_.set("model", renderer.transform().localToWorld());
  shader_.set("color", materialColor(renderer));
  const GLuint texture = renderer.texture.empty() ? 0 : textures_.get(renderer.texture);
  shader_.set("textured", texture ? 1 : 0);
  if (texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    shader_.set("textureOffset", renderer.textureOffset);
  }
  meshes_[std::size_t(renderer.shape)]->draw();
}

}  // namespace farm
