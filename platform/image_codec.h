#pragma once
// PNG files: screenshots out, textures in.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace farm {

struct Image8 {
  int width = 0;
  int height = 0;
  int channels = 4;                  // 3: RGB, 4: RGBA
  std::vector<std::uint8_t> pixels;  // rows from the top, `channels` bytes a pixel
};

std::string encodePng(const Image8& image);                 // the bytes of a PNG file
std::optional<Image8> decodeImage(std::string_view bytes);  // PNG, JPEG, BMP, TGA; always RGBA

}  // namespace farm
