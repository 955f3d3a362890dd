/*
 * Loads images by name on first request and answers later requests from a map, failures included.
 */
#include "platform/textures.h"

#include "platform/files.h"
#include "platform/log.h"

namespace farm {

const Image8* Textures::load(const std::string& name) {
  if (const auto known = loaded_.find(name); known != loaded_.end()) return known->second.get();
  // The null entry goes in before anything is tried, so a failed name is found by the lookup above
  // and is neither read nor logged again.
  std::unique_ptr<Image8>& image = loaded_[name];
  const std::string path = Files::join(folder, name);
  if (name.empty() || !files_.exists(path)) {
    log_.error("the texture \"" + name + "\" is not in " + folder);
  } else if (const std::optional<std::string> bytes = files_.readText(path)) {
    if (std::optional<Image8> decoded = decodeImage(*bytes))
      image = std::make_unique<Image8>(std::move(*decoded));
    else
      log_.error("the texture " + path + " is not an image");
  }
  return image.get();
}

}  // namespace farm
