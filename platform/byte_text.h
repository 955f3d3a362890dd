#pragma once
// Bytes in text files: whether they are UTF-8 text, and base64 for those that are not.
#include <optional>
#include <string>
#include <string_view>

namespace farm {

// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no surrogates,
// nothing past U+10FFFF.
bool isUtf8(std::string_view text);
std::string toBase64(std::string_view bytes);  // the standard alphabet, padded with "="
// The bytes; none for text that is not padded base64 of the standard alphabet.
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace farm
