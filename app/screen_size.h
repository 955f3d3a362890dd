#pragma once
// A screen's size as the command line and the preferences write it: WIDTHxHEIGHT in pixels,
// "800x600".
#include <optional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace farm {

// Whole numbers of pixels from 100 to 16384 a side, written without signs or spaces.
std::optional<Vector2> parseScreenSize(std::string_view text);
std::string screenSizeText(Vector2 size);

}  // namespace farm
