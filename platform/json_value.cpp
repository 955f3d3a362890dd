/*
 * Turns floats, vectors, rotations and colours into JSON values and back. Vectors and rotations
 * are written, and multi-part values read, by walking `forEachPart`, so both directions share the
 * same part names and order. Their numbers leave through `floatJson` and enter through
 * `readNumber`; only hex colours are decoded by hand. A reader that returns false has left its
 * output untouched.
 */
#include "platform/json_value.h"

#include <charconv>

namespace farm {
namespace {

template <class V>
Json partsJson(V value) {
  Json json = Json::object();
  forEachPart(value, [&](const char* name, float part) { json[name] = floatJson(part); });
  return json;
}

template <class V>
bool readParts(const Json& value, V& out) {
  // The parts are counted so that the size must match exactly: {"x", "y", "q"} is refused for a
  // Vector2, as 3 != 2. This also keeps `at` inside an array below.
  std::size_t parts = 0;
  forEachPart(out, [&](const char*, float) { ++parts; });
  if (!(value.is_array() || value.is_object()) || value.size() != parts) return false;
  // Filled as a copy, so that a bad last part does not leave `out` half changed.
  V read = out;
  std::size_t at = 0;
  bool ok = true;
  forEachPart(read, [&](const char* name, float& part) {
    const auto member = value.is_array() ? value.begin() + std::ptrdiff_t(at++) : value.find(name);
    ok = ok && member != value.end() && readNumber(*member, part);
  });
  if (ok) out = read;
  return ok;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#ff8000" gives 255/255, 128/255 and 0/255; alpha keeps the 1.0 that `c` starts with unless a
// fourth pair follows.
bool readHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  Color c(1.0f);
  for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
    const int hi = hexDigit(text[i]), lo = hexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    c[int(k)] = float(hi * 16 + lo) / 255.0f;
  }
  out = c;
  return true;
}

}  // namespace

const char* jsonKind(const Json& v) {
  if (v.is_null()) return "null";
  if (v.is_boolean()) return "a boolean";
  // Must come before `is_number`, which is true for integers too.
  if (v.is_number_integer()) return "an integer";
  if (v.is_number()) return "a number";
  if (v.is_string()) return "a string";
  if (v.is_array()) return "an array";
  return "an object";
}

Json floatJson(float value) {
  if (!std::isfinite(value)) return Json(value);
  // The shortest decimal of the float, so that 0.1f is written 0.1 and not 0.10000000149011612.
  char text[32];
  // `to_chars` adds no terminating zero; `written.ptr` marks the end for the way back.
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  std::from_chars(text, written.ptr, shortest);
  // Reading goes decimal, double, float; should that ever land on another float, write it exactly.
  return Json(float(shortest) == value ? shortest : double(value));
}

Json vectorJson(Vector2 v) { return partsJson(v); }
Json vectorJson(Vector3 v) { return partsJson(v); }
Json rotationJson(Quaternion q) { return partsJson(q); }
Json colorJson(Color c) {
  return Json::array({floatJson(c.r), floatJson(c.g), floatJson(c.b), floatJson(c.a)});
}

bool readVector(const Json& value, Vector2& out) { return readParts(value, out); }
bool readVector(const Json& value, Vector3& out) { return readParts(value, out); }
bool readRotation(const Json& value, Quaternion& out) { return readParts(value, out); }

bool readColor(const Json& value, Color& out) {
  if (value.is_string()) return readHexColor(value.get<std::string>(), out);
  Vector3 rgb;
  // Only an array may leave out alpha: an object with just r, g and b goes on to `readParts`,
  // which wants four parts.
  if (value.is_array() && value.size() == 3 && readVector(value, rgb)) {
    out = Color(rgb, 1.0f);
    return true;
  }
  return readParts(value, out);
}

}  // namespace farm
