#include "state/name_markers.h"

#include <utility>

namespace farm {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// Where the line holding `from` ends: at its line feed, or at the end of the text.
std::size_t lineEnd(std::string_view text, std::size_t from) {
  const std::size_t end = text.find('\n', from);
  return end == npos ? text.size() : end;
}

// The patterns are tried at each opener from the left. When one fails on its line, every later
// opener of that line sees less of the same line and fails too, so the scan goes on at the next
// line: each character is looked at a bounded number of times.
template <class Match>
std::optional<std::string_view> leftmost(std::string_view text, std::string_view open,
                                         Match match) {
  for (std::size_t at = text.find(open); at != npos;) {
    const std::size_t from = at + open.size();
    const std::size_t end = lineEnd(text, from);
    if (const std::optional<std::string_view> value = match(text.substr(from, end - from)))
      return value;
    if (end == text.size()) break;
    at = text.find(open, end + 1);
  }
  return std::nullopt;
}

std::string replaceAll(std::string_view text, std::string_view what) {
  std::string result;
  std::size_t from = 0;
  for (std::size_t at = text.find(what); !what.empty() && at != npos; at = text.find(what, from)) {
    result.append(text.substr(from, at - from));
    from = at + what.size();
  }
  result.append(text.substr(from));
  return result;
}

// Where the greedy pattern open + "(.*)" + close matches: its opener, value and closer.
std::optional<std::string_view> markerValueIn(std::string_view name, std::string_view open,
                                              std::string_view close) {
  return leftmost(name, open, [&](std::string_view line) {
    const std::size_t last = line.rfind(close);
    return last == npos ? std::nullopt : std::optional(line.substr(0, last));
  });
}

std::string withoutMarker(std::string_view name, std::string_view open, std::string_view close) {
  const std::optional<std::string_view> value = markerValueIn(name, open, close);
  if (!value) return std::string(name);
  const std::size_t from = std::size_t(value->data() - name.data()) - open.size();
  const std::size_t to = from + open.size() + value->size() + close.size();
  return std::string(name.substr(0, from)) + std::string(name.substr(to));
}

}  // namespace

std::string markerValue(std::string_view name, std::string_view open, std::string_view close) {
  // Greedy: up to the last closer of the line.
  return std::string(markerValueIn(name, open, close).value_or(""));
}

std::string objectId(std::string_view name) { return markerValue(name, "[", "]"); }
std::string templateKey(std::string_view name) { return markerValue(name, "{", "}"); }
std::string resourceList(std::string_view name) { return markerValue(name, "@", "@"); }
std::string locationPart(std::string_view name) { return markerValue(name, "↑", "↑"); }
std::string productName(std::string_view option) { return markerValue(option, "→", "→"); }
std::string flagPart(std::string_view name) { return markerValue(name, "=", "="); }
std::string bedSpan(std::string_view name) { return markerValue(name, "=", "["); }
std::string keyPart(std::string_view name) { return markerValue(name, "", "}"); }

std::optional<std::string> entryValue(std::string_view list, std::string_view resource) {
  // Lazy: at least one character, whatever it is, then up to the next ";" of the line.
  const auto value = leftmost(list, resource, [](std::string_view line) {
    const std::size_t semicolon = line.empty() ? npos : line.find(';', 1);
    return semicolon == npos ? std::nullopt : std::optional(line.substr(0, semicolon));
  });
  if (!value) return std::nullopt;
  return std::string(*value);
}

bool containsText(std::string_view text, std::string_view part) { return text.find(part) != npos; }

std::string withoutCloneSuffix(std::string_view name) { return replaceAll(name, kCloneSuffix); }

std::string plainName(std::string_view name) {
  std::string plain = withoutCloneSuffix(name);
  constexpr std::pair<std::string_view, std::string_view> kMarkers[] = {
      {"=", "="}, {"{", "}"}, {"[", "]"}, {"@", "@"}, {"↑", "↑"}};
  for (const auto& [open, close] : kMarkers) plain = withoutMarker(plain, open, close);
  const std::size_t first = plain.find_first_not_of(' ');
  if (first == npos) return {};
  return plain.substr(first, plain.find_last_not_of(' ') + 1 - first);
}

std::string placedName(std::string_view cloneName, int id) {
  return keyPart(cloneName) + "}[" + std::to_string(id) + "]↑" + locationPart(cloneName) + "↑";
}

std::string backgroundName(std::string_view name, std::size_t position) {
  return replaceAll(name, "[" + objectId(name) + "]") + "[7000000" + std::to_string(position) + "]";
}

}  // namespace farm
