#pragma once
// The values every JSON file of the game is made of, read and written the same way whether they
// sit in a scene file or a save file:
//   - a float is written in its shortest form (0.1f as 0.1) and read only when it rounds to a
//     finite float;
//   - an integer is read only when it fits its type;
//   - a vector is {"x", "y"(, "z")}, a rotation {"x", "y", "z", "w"}, a colour [r, g, b, a], each
//     part a float as above.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/json_text.h"
#include "platform/math.h"

namespace farm {

// What a JSON value is, for messages: "an integer", "a string", "an array"...
const char* jsonKind(const Json& value);

// The shortest text that reads back as the same float.
Json floatJson(float value);

// A number that rounds to a finite T. The largest float is written 3.4028235e+38, a little above
// the float itself, and reads back as it.
template <std::floating_point T>
bool readNumber(const Json& json, T& value) {
  if (!json.is_number()) return false;
  const double number = json.get<double>();
  if (!std::isfinite(number) || !std::isfinite(T(number))) return false;
  value = T(number);
  return true;
}

// An integer within T's range.
template <std::integral T>
bool readInteger(const Json& json, T& value) {
  if (json.is_number_unsigned()) {  // the parser keeps every integer without a sign as unsigned
    const auto number = json.get<std::uint64_t>();
    if (!std::in_range<T>(number)) return false;
    value = T(number);
    return true;
  }
  if (!json.is_number_integer()) return false;
  const auto number = json.get<std::int64_t>();
  if (!std::in_range<T>(number)) return false;
  value = T(number);
  return true;
}

// "an integer from MIN to MAX", for messages.
template <std::integral T>
std::string integerRange() {
  return "an integer from " + std::to_string(std::numeric_limits<T>::min()) + " to " +
         std::to_string(std::numeric_limits<T>::max());
}

// The parts of a vector, rotation or colour by name, in the order the files write them. glm keeps
// a rotation's w first; the files write it last.
template <class F>
void forEachPart(Vector2& v, F&& part) {
  part("x", v.x);
  part("y", v.y);
}
template <class F>
void forEachPart(Vector3& v, F&& part) {
  part("x", v.x);
  part("y", v.y);
  part("z", v.z);
}
template <class F>
void forEachPart(Quaternion& q, F&& part) {
  part("x", q.x);
  part("y", q.y);
  part("z", q.z);
  part("w", q.w);
}
template <class F>
void forEachPart(Color& c, F&& part) {
  part("r", c.r);
  part("g", c.g);
  part("b", c.b);
  part("a", c.a);
}

// {"x": .., "y": .., "z": ..} and {"x", "y", "z", "w"}.
Json vectorJson(Vector2 v);
Json vectorJson(Vector3 v);
Json rotationJson(Quaternion q);
Json colorJson(Color c);  // [r, g, b, a]

// A vector or rotation as an array of its parts in order, or an object with exactly its parts.
bool readVector(const Json& value, Vector2& out);
bool readVector(const Json& value, Vector3& out);
bool readRotation(const Json& value, Quaternion& out);
// A colour: "#rrggbb", "#rrggbbaa", [r, g, b], [r, g, b, a] or {"r", "g", "b", "a"}.
bool readColor(const Json& value, Color& out);

}  // namespace farm
