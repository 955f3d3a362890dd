/*
 * Uploads images as OpenGL textures the first time they are asked for and keeps their ids by name
 * until the cache is destroyed. A GL context must be current for both the uploads and the
 * destructor.
 */
#include "platform/window/textures.h"

#include "platform/engine.h"

namespace farm {
namespace {

GLuint upload(const Image8& image, TextureCache::Edges edges) {
  const GLint wrap = edges == TextureCache::Edges::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Only level 0 is uploaded. GL's default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               image.pixels.data());
  return id;
}

}  // namespace

TextureCache::TextureCache(Engine& engine, Edges edges) : engine_(engine), edges_(edges) {}

TextureCache::~TextureCache() {
  for (const auto& [name, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::get(const std::string& name) {
  if (const auto known = textures_.find(name); known != textures_.end()) return known->second;
  const Image8* image = engine_.textures.load(name);
  const GLuint id = image ? upload(*image, edges_) : 0;
  // A failed load is remembered as 0 too, so a missing image is not loaded again every frame.
  textures_.emplace(name, id);
  return id;
}

}  // namespace farm
