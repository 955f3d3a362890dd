#include "state/json_helper.h"

namespace farm {
namespace json_detail {

bool fail(std::string& error, const std::string& place, const std::string& expected,
          const Json& found) {
  error = (place.empty() ? std::string("the document") : place) + ": expected " + expected +
          ", found " + jsonKind(found);
  return false;
}

}  // namespace json_detail

std::string jsonText(const Json& json, bool prettyPrint) {
  return json.dump(prettyPrint ? 4 : -1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Json> parseJson(std::string_view text, std::string& error) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& e) {
    std::string what = e.what();
    if (const auto cut = what.find("parse error"); cut != std::string::npos) what.erase(0, cut);
    error = "not valid JSON (" + what + ")";
    return std::nullopt;
  }
}

}  // namespace farm
