#pragma once
// Image files of the textures folder on the graphics card, each loaded on its first use. A file
// that is missing or not an image is reported once and stands for no texture (0) from then on.
#include <map>
#include <string>

#include "platform/window/gl.h"

namespace farm {

class Engine;

class TextureCache {
 public:
  // What a texture shows beyond its edges: its edge pixels (for the UI's images) or itself again
  // (for the shapes of the field, whose textures move across them).
  enum class Edges { Clamp, Repeat };
  TextureCache(Engine& engine, std::string folder, Edges edges);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint get(const std::string& name);

 private:
  Engine& engine_;
  std::string folder_;
  Edges edges_;
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace farm
