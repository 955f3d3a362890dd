#pragma once
// The sun's shadow map: the depth of the scene as the sun sees it, over a square of the ground
// around what the camera looks at, for the scene painter to test each point of a surface against.
#include "platform/math.h"
#include "platform/window/gl.h"

namespace farm {

class ShadowMap {
 public:
  static constexpr int kSize = 2048;  // texels a side
  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Aims the sun's view at `focus`, covering `radius` world units around it, and starts drawing
  // depth into the map.
  void begin(Vector3 towardsLight, Vector3 focus, float radius);
  void end(int width, int height);  // back to the window's picture, at its size
  const Matrix4& lightMatrix() const { return lightMatrix_; }  // world to the map's clip space
  void bind(GLenum unit) const;

 private:
  GLuint texture_ = 0;
  GLuint framebuffer_ = 0;
  Matrix4 lightMatrix_{1.0f};
};

}  // namespace farm
