/*
 * Converts between Image8 and image file bytes in memory through the stb libraries.
 */
#include "platform/image_codec.h"

#include <stb_image.h>
#include <stb_image_write.h>

namespace farm {

std::string encodePng(const Image8& image) {
  std::string bytes;
  // stb may deliver the file in several pieces, so each is appended to the string passed as
  // context.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), std::size_t(size));
  };
  stbi_write_png_to_func(append, &bytes, image.width, image.height, image.channels,
                         image.pixels.data(), image.width * image.channels);
  return bytes;
}

std::optional<Image8> decodeImage(std::string_view bytes) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          int(bytes.size()), &width, &height, &channels, 4);
  if (!pixels) return std::nullopt;
  // Four bytes a pixel were asked for, whatever `channels` reports of the file. The pixels are
  // copied before stb's buffer is freed.
  Image8 image{width, height, 4, {pixels, pixels + std::size_t(width) * std::size_t(height) * 4}};
  stbi_image_free(pixels);
  return image;
}

}  // namespace farm
