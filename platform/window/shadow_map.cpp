/*
 * Renders depth from the sun into a square texture and hands it to the main shader for comparison.
 * A frame calls `begin`, draws what casts shadows with `lightMatrix()`, calls `end`, then `bind`s
 * the map for the picture.
 */
#include "platform/window/shadow_map.h"

#include <glm/gtc/matrix_transform.hpp>

namespace farm {

ShadowMap::ShadowMap() {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT,
               GL_FLOAT, nullptr);
  // Compared by the sampler: each lookup says how much of its texels lie nearer the sun.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  // A lookup gives 1, lit, where the point is no farther from the sun than the stored depth.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  // There is no colour attachment, so colour drawing and reading are turned off for this
  // framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &texture_);
}

void ShadowMap::begin(Vector3 towardsLight, Vector3 focus, float radius) {
  constexpr float kSunDistance = 100;
  // The up direction is z because the light comes mostly from above, and an up along the view
  // direction would give no valid matrix.
  const Matrix4 view = glm::lookAt(focus + towardsLight * kSunDistance, focus, {0, 0, 1});
  // The sun's eye is 100 units from the focus and sees from 1 to 200, about as far before the
  // focus as behind it. A radius of 16 spreads 32 units over 2048 texels, 1/64 unit each.
  const Matrix4 projection = glm::ortho(-radius, radius, -radius, radius, 1.0f, kSunDistance * 2);
  lightMatrix_ = projection * view;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, kSize, kSize);
  glClearDepth(1.0);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths slightly away from the sun, so that lit surfaces don't shadow
  // themselves.
  glPolygonOffset(2.0f, 4.0f);
}

void ShadowMap::end(int width, int height) {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
}

void ShadowMap::bind(GLenum unit) const {
  glActiveTexture(unit);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Unit 0 becomes active again, so later texture binds don't replace the map.
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace farm
