#pragma once
// Every count is the decimal text of a label. These read a label's count and add to it, the same
// way for every part of the game that changes counts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace farm {

class Log;
class Text;

// A decimal 32-bit integer, as the labels hold them: an optional sign, digits, and nothing else
// but surrounding white space. nullopt for any other text, or one past the 32-bit limits.
std::optional<std::int32_t> parseCount(std::string_view text);
// The same form as a 64-bit integer: a span or a moment in seconds.
std::optional<std::int64_t> parseSeconds(std::string_view text);

// count + amount, staying at the 32-bit limits instead of wrapping; `saturated` tells whether it
// had to.
std::int32_t addCounts(std::int32_t count, std::int32_t amount, bool& saturated);

// The label's count; a text that is not a count is logged and gives nullopt.
std::optional<std::int32_t> labelCount(const Text& label, Log& log);

// Adds `amount` to the label's count. A label that does not hold a count is left unchanged and
// false returned; that and a sum held at a limit are logged.
bool addToLabel(Text& label, std::int32_t amount, Log& log);

}  // namespace farm
