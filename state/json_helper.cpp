#include "state/json_helper.h"

#include <charconv>
#include <cmath>

namespace farm {
namespace json_detail {
Json floatJson(float value) {
  if (!std::isfinite(value)) return Json(value);
  // The shortest decimal of the float, so that 0.1f is written 0.1 and not 0.10000000149011612.
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  // Reading goes decimal, double, float; should that ever land on another float, write it exactly.
  return Json(float(shortest) == value ? shortest : double(value));
}

bool readNumber(const Json& value, double& out) {
  if (!value.is_number()) return false;
  out = value.get<double>();
  return std::isfinite(out);
}

bool fail(std::string& error, const std::string& place, const std::string& expected,
          const Json& found) {
  error = (place.empty() ? std::string("the document") : place) + ": expected " + expected +
          ", found " + jsonKind(found);
  return false;
}

}  // namespace json_detail

std::string jsonText(const Json& json, bool prettyPrint) {
  return dumpJson(json, prettyPrint ? 4 : -1);
}

}  // namespace farm
