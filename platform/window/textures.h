#pragma once
// The engine's textures (platform/textures.h) on the graphics card, each put there on its first
// use. One that is missing or not an image stands for no texture (0).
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
  TextureCache(Engine& engine, Edges edges);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  GLuint get(const std::string& name);

 private:
  Engine& engine_;
  Edges edges_;
  std::map<std::string, GLuint, std::less<>> textures_;
};

}  // namespace farm
