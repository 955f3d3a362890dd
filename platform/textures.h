#pragma once
// The UI's textures: image files under the game's textures folder, each decoded once, headless
// too, so that the game can tell whether a texture it draws has loaded. The window puts the
// decoded images on the graphics card.
#include <map>
#include <memory>
#include <string>

#include "platform/image_codec.h"

namespace farm {

class Files;
class Log;

class Textures {
 public:
  Textures(Files& files, Log& log) : files_(files), log_(log) {}
  std::string folder;

  // The texture of that file name; null when it is missing or not an image, which is logged
  // the first time.
  const Image8* load(const std::string& name);

 private:
  Files& files_;
  Log& log_;
  std::map<std::string, std::unique_ptr<Image8>, std::less<>> loaded_;  // null: cannot load
};

}  // namespace farm
