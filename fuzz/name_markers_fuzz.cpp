// The name markers, scanned directly, against the designers' regular expressions on any name.
// std::regex's "." also stops at a carriage return, which the designers' engine does not, so the
// patterns say what they mean: "[^\n]".
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <regex>
#include <string>
#include <string_view>

#include "state/name_markers.h"

namespace farm {
namespace {

// Names longer than this would only try std::regex's recursion, not the markers.
constexpr std::size_t kLongestName = 256;

std::string literal(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}

std::string firstGroup(const std::string& name, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(name, match, std::regex(pattern)) ? match[1].str() : "";
}

void check(bool same, std::string_view what, const std::string& name) {
  if (same) return;
  std::cerr << what << " differs from its pattern for the name \"" << name << "\"\n";
  std::abort();
}

// A resource name: letters only, as the resource lists require.
bool isResourceName(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!std::isalpha(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80)
      return false;
  return true;
}

}  // namespace
}  // namespace farm

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace farm;
  if (size > kLongestName) return 0;
  // The input is a name, or a resource name, a line feed and a resource list.
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::pair<const char*, const char*> markers[] = {{"[", "]"}, {"{", "}"}, {"@", "@"},
                                                         {"↑", "↑"}, {"→", "→"}, {"=", "="},
                                                         {"=", "["}, {"", "}"}};
  for (const auto& [open, close] : markers)
    check(markerValue(text, open, close) ==
              firstGroup(text, literal(open) + "([^\n]*)" + literal(close)),
          std::string("the marker ") + open + close, text);

  const std::size_t split = text.find('\n');
  const std::string resource = text.substr(0, split);
  if (split == std::string::npos || !isResourceName(resource)) return 0;
  const std::string list = text.substr(split + 1);
  std::smatch match;
  const bool found = std::regex_search(list, match, std::regex(resource + "([^\n]+?);"));
  const std::optional<std::string> value = entryValue(list, resource);
  check(value.has_value() == found && (!found || *value == match[1].str()), "the entry " + resource,
        list);
  return 0;
}
