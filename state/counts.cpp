/*
 * Treats a label's text as the one store of a count: it is parsed, added to in 64 bits, held to
 * the 32-bit limits and written back as text. `addToLabel` runs that whole path, and stops before
 * writing when the text does not parse.
 */
#include "state/counts.h"

#include <charconv>
#include <limits>

#include "platform/log.h"
#include "platform/object.h"
#include "platform/ui/text.h"

namespace farm {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view space = " \t\n\v\f\r";
  const std::size_t first = text.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  // For " 12 " the first kept index is 1 and the last 2, so the length is 2 - 1 + 1 = 2.
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string labelName(const Text& label) { return "label \"" + label.gameObject().name() + "\""; }

template <class T>
std::optional<T> parseDecimal(std::string_view text) {
  text = trimmed(text);
  // from_chars takes a minus sign but no plus sign.
  const bool plus = text.starts_with('+');
  if (plus) text.remove_prefix(1);
  // A minus is looked for just when no plus was taken off, so "+-5" fails the digit test below.
  const std::size_t sign = !plus && text.starts_with('-') ? 1 : 0;
  // The size is tested before the character is read, so "" and "-" are refused without reading
  // past the end.
  if (text.size() <= sign || text[sign] < '0' || text[sign] > '9') return std::nullopt;
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12a" stops at the "a", short of the end, and is refused; "2147483648" as a 32-bit count gives
  // a range error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::int32_t> parseCount(std::string_view text) {
  return parseDecimal<std::int32_t>(text);
}

std::optional<std::int64_t> parseSeconds(std::string_view text) {
  return parseDecimal<std::int64_t>(text);
}

std::int32_t addCounts(std::int32_t count, std::int32_t amount, bool& saturated) {
  using Limits = std::numeric_limits<std::int32_t>;
  const std::int64_t sum = std::int64_t(count) + amount;
  saturated = sum > Limits::max() || sum < Limits::min();
  // The sign of the wide sum picks the limit: 2147483647 + 1 gives 2147483648, held at 2147483647.
  return saturated ? (sum > 0 ? Limits::max() : Limits::min()) : std::int32_t(sum);
}

std::optional<std::int32_t> labelCount(const Text& label, Log& log) {
  const std::optional<std::int32_t> count = parseCount(label.text);
  if (!count) log.warning(labelName(label) + " holds \"" + label.text + "\", which is not a count");
  return count;
}

bool addToLabel(Text& label, std::int32_t amount, Log& log) {
  const std::optional<std::int32_t> count = labelCount(label, log);
  if (!count) {
    log.warning(labelName(label) + " is left unchanged");
    return false;
  }
  bool saturated = false;
  const std::int32_t sum = addCounts(*count, amount, saturated);
  if (saturated)
    log.warning(labelName(label) + ": " + std::to_string(*count) + " + " + std::to_string(amount) +
                " passes the limits of a count; it stays at " + std::to_string(sum));
  // The text is rewritten in plain form: " +7 " with 3 added becomes "10".
  label.text = std::to_string(sum);
  return true;
}

}  // namespace farm
