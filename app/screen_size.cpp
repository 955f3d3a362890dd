/*
 * Converts between a WIDTHxHEIGHT text and a pair of side lengths, refusing the whole text if
 * either side is refused.
 */
#include "app/screen_size.h"

#include <charconv>

namespace farm {
namespace {

constexpr int kSmallestSide = 100;
constexpr int kLargestSide = 16384;

std::optional<int> side(std::string_view digits) {
  int value = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, value);
  // from_chars reports overflow through error; a stop short of end means trailing characters, as
  // in the height `600x2` of `800x600x2`.
  if (error != std::errc() || stop != end || value < kSmallestSide || value > kLargestSide)
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<Vector2> parseScreenSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = side(text.substr(0, x)), height = side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  return Vector2(float(*width), float(*height));
}

std::string screenSizeText(Vector2 size) {
  // The casts drop any fraction: 800.7 is written as 800.
  return std::to_string(int(size.x)) + "x" + std::to_string(int(size.y));
}

}  // namespace farm
