#include "platform/json_text.h"

#include "platform/utf8.h"

namespace farm {
namespace {

struct TooDeep {};

// What the library says, without its "[json.exception.parse_error.101] parse error at ...: ".
std::string reason(const std::exception& e, std::string_view after) {
  std::string_view what = e.what();
  if (const auto cut = what.find(after); cut != std::string_view::npos)
    what.remove_prefix(cut + after.size());
  return validUtf8(what);  // the library quotes the bytes it read
}

// Whether no bracket outside a string opens deeper than kDeepestJson. Up to where the parser
// stops, this depth is the parser's own; past that a wrong count only costs the slower parse.
bool shallow(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kDeepestJson) return false;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

Json parse(std::string_view text) {
  // The parser that can stop at a depth calls back for every value, which costs several times
  // the parse itself: only text that goes that deep needs it.
  if (shallow(text)) return Json::parse(text);
  const Json::parser_callback_t depthLimit = [](int depth, Json::parse_event_t event, Json&) {
    const bool opens =
        event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
    if (opens && depth >= kDeepestJson) throw TooDeep{};
    return true;
  };
  return Json::parse(text, depthLimit);
}

}  // namespace

std::optional<Json> parseJson(std::string_view text, std::string& error) {
  try {
    return parse(text);
  } catch (const Json::parse_error& e) {
    // The library counts the byte after the fault; the place is where the reader stopped.
    const std::size_t at = e.byte > 0 ? e.byte - 1 : 0;
    error = "not valid JSON at " + lineAndColumn(text, at) + " (" + reason(e, ": ") + ")";
  } catch (const Json::exception& e) {  // a number beyond a double's range
    error = reason(e, "] ");
  } catch (const TooDeep&) {
    error = "nested deeper than " + std::to_string(kDeepestJson) + " levels";
  }
  return std::nullopt;
}

std::string dumpJson(const Json& json, int indent) {
  return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string lineAndColumn(std::string_view text, std::size_t byte) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace farm
