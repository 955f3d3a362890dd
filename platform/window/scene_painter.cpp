/*
 * Draws one frame of the scene in passes: a clear to the camera's background, the shadow map if
 * shadows are on, the opaque shapes, the see-through ones and last the particles. `drawShapes`
 * walks the scene's objects for both the shadow pass and the picture, and the shader it is given
 * decides how much is set for each shape. The passes share OpenGL state, such as the bound
 * program, depth mask and texture units, so their order matters. The ambient light is kept between
 * frames and recomputed only when the engine's count of environment updates changes. Construction
 * and drawing need a current OpenGL context.
 */
#include "platform/window/scene_painter.h"

#include <algorithm>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace farm {
namespace {

// The sky when the scene has no main camera to say its background.
const Color kNoCameraBackground{0.2f, 0.2f, 0.22f, 1.0f};
// Sunlight from above, a little from the left and from behind the camera.
const Vector3 kTowardsLight = glm::normalize(Vector3(-0.4f, 1.0f, -0.6f));
const Vector3 kNeutralAmbient(0.45f);

// Normals go through the inverse transpose of the model matrix, so they stay perpendicular to
// surfaces under uneven scaling. The position is also carried into the sun's clip space, where the
// fragment shader looks up the shadow.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
uniform mat4 model;
uniform mat4 viewProjection;
uniform mat4 lightMatrix;
uniform vec2 textureOffset;
out vec3 worldNormal;
out vec2 textureAt;
out vec4 lightSpace;
void main() {
  vec4 world = model * vec4(position, 1.0);
  worldNormal = transpose(inverse(mat3(model))) * normal;
  textureAt = uv + textureOffset;
  lightSpace = lightMatrix * world;
  gl_Position = viewProjection * world;
}
)";

// Shadow modes: 0 none, 1 hard (one lookup), 2 soft (a wider ring of lookups averaged).
constexpr const char* kFragmentShader = R"(#version 330 core
in vec3 worldNormal;
in vec2 textureAt;
in vec4 lightSpace;
uniform vec4 color;
uniform bool textured;
uniform sampler2D image;
uniform vec3 towardsLight;
uniform vec3 ambient;
uniform int shadowMode;
uniform float unlit;
uniform sampler2DShadow shadowMap;
out vec4 fragment;
float sunlit(float bias) {
  vec3 p = lightSpace.xyz / lightSpace.w * 0.5 + 0.5;
  if (shadowMode == 0 || any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0))))
    return 1.0;
  p.z -= bias;
  if (shadowMode == 1) return texture(shadowMap, p);
  vec2 texel = 1.5 / vec2(textureSize(shadowMap, 0));
  float sum = 0.0;
  for (int x = -2; x <= 2; ++x)
    for (int y = -2; y <= 2; ++y) sum += texture(shadowMap, vec3(p.xy + vec2(x, y) * texel, p.z));
  return sum / 25.0;
}
void main() {
  float facing = dot(normalize(worldNormal), towardsLight);
  float sun = max(facing, 0.0) * sunlit(max(0.002 * (1.0 - facing), 0.0005));
  vec4 surface = textured ? color * texture(image, textureAt) : color;
  vec3 lit = surface.rgb * (ambient + (vec3(1.0) - ambient) * sun);
  fragment = vec4(mix(lit, surface.rgb, unlit), surface.a);
}
)";

// Uses only the position, at the same location 0 as the main shader, so the same meshes serve
// both.
constexpr const char* kDepthVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
uniform mat4 model;
uniform mat4 lightMatrix;
void main() { gl_Position = lightMatrix * model * vec4(position, 1.0); }
)";

// Nothing to output: OpenGL writes the depth by itself.
constexpr const char* kDepthFragmentShader = R"(#version 330 core
void main() {}
)";

// The product includes alpha, which decides the pass a shape is drawn in: 0.5 × 0.5 gives 0.25,
// see-through.
Color materialColor(const Renderer& renderer) { return renderer.color * renderer.tintColor; }

// What the camera looks at on the ground, and how far around it the view reaches.
std::pair<Vector3, float> viewedGround(const Camera& camera) {
  const Vector3 eye = camera.transform().position();
  const Vector3 ahead = camera.transform().rotation() * Vector3(0, 0, 1);
  // Follows the view direction down to the ground at y = 0: from a height of 10 with `ahead.y` at
  // -0.5, that is 20 units along. A view that is nearly level or looks up would meet the ground
  // very far off or not at all, so a point 30 units ahead stands in.
  const Vector3 focus = ahead.y < -0.05f ? eye + ahead * (-eye.y / ahead.y) : eye + ahead * 30.0f;
  const Vector2 screen = camera.screenSize();
  const float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  // An orthographic size of 5 on a screen twice as wide as high reaches 10, and the returned
  // radius is 16. A perspective camera counts as 30, giving 48. The cap of 150 keeps the map's
  // texels from being spread too thin.
  const float reach = camera.orthographic ? camera.orthographicSize * std::max(aspect, 1.0f) : 30;
  return {focus, std::min(reach * 1.6f, 150.0f)};
}

// The numbers are the fragment shader's shadow modes; 0 also makes `draw` skip the shadow pass.
int shadowMode(ShadowQuality quality) {
  switch (quality) {
    case ShadowQuality::Disable:
      return 0;
    case ShadowQuality::HardOnly:
      return 1;
    case ShadowQuality::All:
      break;
  }
  return 2;
}

}  // namespace

ScenePainter::ScenePainter(Engine& engine)
    : engine_(engine),
      shader_(kVertexShader, kFragmentShader),
      depthShader_(kDepthVertexShader, kDepthFragmentShader),
      textures_(engine, TextureCache::Edges::Repeat),
      ambient_(kNeutralAmbient) {
  // Drawing finds a mesh by the same cast of the shape, so a new shape needs an entry here and
  // room in the array.
  meshes_[std::size_t(Renderer::Shape::Box)] = std::make_unique<Mesh>(boxMesh());
  meshes_[std::size_t(Renderer::Shape::Sphere)] = std::make_unique<Mesh>(sphereMesh());
  meshes_[std::size_t(Renderer::Shape::Cylinder)] = std::make_unique<Mesh>(cylinderMesh());
  meshes_[std::size_t(Renderer::Shape::Plane)] = std::make_unique<Mesh>(planeMesh());
  shadows_ = std::make_unique<ShadowMap>();
}

const std::string& ScenePainter::error() const {
  return shader_.error().empty() ? depthShader_.error() : shader_.error();
}

void ScenePainter::draw(int width, int height) {
  const Camera* camera = engine_.mainCamera();
  const Color sky = camera ? camera->background : kNoCameraBackground;
  glViewport(0, 0, width, height);
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  glClearDepth(1.0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // The clear has already happened, so without a camera or a working shader the window still gets
  // a plain background.
  if (!camera || !error().empty()) return;
  followEnvironment(*camera);

  // Both sides of a triangle are drawn, so a plane can also be seen from below.
  glDisable(GL_CULL_FACE);
  const int mode = shadowMode(engine_.display.shadows);
  // This comes before `shader_.use()`, because it puts the depth shader in use and the uniforms
  // below must go to the main one.
  if (mode) drawShadows(*camera, width, height);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  shader_.use();
  shader_.set("towardsLight", kTowardsLight);
  shader_.set("ambient", ambient_);
  shader_.set("shadowMode", mode);
  // The two samplers have different types, and OpenGL refuses to draw if such samplers share a
  // unit, so they are set apart even when no shadows are drawn.
  shader_.set("image", 0);
  shader_.set("shadowMap", 1);
  // Without a shadow pass this matrix is an old one or the identity, which does no harm to the
  // picture since mode 0 returns before any lookup.
  shader_.set("lightMatrix", shadows_->lightMatrix());
  shader_.set("unlit", 0.0f);
  shader_.set("viewProjection", camera->projection() * camera->view());
  shadows_->bind(GL_TEXTURE1);
  glActiveTexture(GL_TEXTURE0);
  drawShapes(shader_, false);
  // From here shapes are still hidden by opaque ones in front, but no longer hide what is drawn
  // after them.
  glDepthMask(GL_FALSE);
  drawShapes(shader_, true);
  drawParticles();
  // glClear obeys the depth mask too; left off, it would keep the next frame from clearing its
  // depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void ScenePainter::drawShadows(const Camera& camera, int width, int height) {
  const auto [focus, radius] = viewedGround(camera);
  shadows_->begin(kTowardsLight, focus, radius);
  depthShader_.use();
  depthShader_.set("lightMatrix", shadows_->lightMatrix());
  drawShapes(depthShader_, false);
  shadows_->end(width, height);
}

void ScenePainter::drawShapes(const ShaderProgram& shader, bool seeThrough) {
  for (GameObject* object : engine_.scene()->allObjects()) {
    const auto* renderer = object->getComponent<Renderer>();
    if (!renderer || !renderer->enabled() || !object->activeInHierarchy()) continue;
    // An alpha of exactly 1 is opaque, anything below is see-through. The shadow pass asks for
    // opaque shapes only, so see-through ones cast no shadow.
    if ((materialColor(*renderer).a < 1.0f) != seeThrough) continue;
    // The shader's address tells the passes apart; the depth shader needs only the model matrix.
    if (&shader == &shader_) {
      drawShape(*renderer);
    } else {
      shader.set("model", renderer->transform().localToWorld());
      meshes_[std::size_t(renderer->shape)]->draw();
    }
  }
}

void ScenePainter::drawShape(const Renderer& renderer) {
  shader_.set("model", renderer.transform().localToWorld());
  shader_.set("color", materialColor(renderer));
  // A 0 here, for no name or no texture from the cache, makes the shape plain coloured. The offset
  // keeps its last value then, but affects only the lookup that is skipped.
  const GLuint texture = renderer.texture.empty() ? 0 : textures_.get(renderer.texture);
  shader_.set("textured", texture ? 1 : 0);
  if (texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    shader_.set("textureOffset", renderer.textureOffset);
  }
  meshes_[std::size_t(renderer.shape)]->draw();
}

void ScenePainter::drawParticles() {
  // Fully unlit, a particle shows its own colour with no sun or shadow. Turning `textured` off
  // stops the last shape's texture from carrying over.
  shader_.set("unlit", 1.0f);
  shader_.set("textured", 0);
  for (GameObject* object : engine_.scene()->allObjects()) {
    const auto* system = object->getComponent<ParticleSystem>();
    if (!system || !system->enabled() || !object->activeInHierarchy()) continue;
    for (const ParticleSystem::Particle& p : system->particles()) {
      // Scaled about its own centre, then moved into place; the sphere mesh has diameter 1, so
      // `startSize` is the particle's diameter.
      shader_.set("model", glm::scale(glm::translate(Matrix4(1.0f), p.position),
                                      Vector3(system->startSize)));
      shader_.set("color", system->colorOf(p));
      meshes_[std::size_t(Renderer::Shape::Sphere)]->draw();
    }
  }
  // Back to lit for shapes drawn later with this shader.
  shader_.set("unlit", 0.0f);
}

// Asked to, the ambient light takes a little of the sky's colour.
void ScenePainter::followEnvironment(const Camera& camera) {
  // Several requests between two frames lead to one update, from the camera's background at that
  // time.
  if (environmentSeen_ == engine_.display.environmentUpdates) return;
  environmentSeen_ = engine_.display.environmentUpdates;
  const Vector3 sky(camera.background);
  // This is 65% neutral grey and 35% dimmed sky: a white sky gives 0.45 × 0.65 + 0.6 × 0.35 =
  // 0.5025, a black one 0.2925.
  ambient_ = glm::mix(kNeutralAmbient, sky * 0.6f, 0.35f);
}

}  // namespace farm
