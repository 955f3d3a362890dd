#pragma once
// Text is UTF-8 throughout the game. Text from outside (a script, a name built from one) may not
// be: these tell, and mend it for printing.
#include <string>
#include <string_view>

namespace farm {

bool isValidUtf8(std::string_view text);
// `text` with every byte that is not part of a valid UTF-8 sequence replaced by U+FFFD.
std::string validUtf8(std::string_view text);

}  // namespace farm
