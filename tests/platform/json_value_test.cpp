// The values of every JSON file: floats in their shortest form and in range, integers that fit
// their type, and vectors, rotations and colours by their parts.
#include "platform/json_value.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace farm {
namespace {

// Reads JSON values into numbers, vectors, rotations and colours and writes them back. A reader
// returns whether it took the value and fills its second argument, so the tests fold the two into
// an optional, and {} in a table means the value must be refused. The writers for vectors,
// rotations and colours are compared as exact text, which fixes both the order of the parts and
// the form of their floats.
TEST(JsonValue, NumbersReadOnlyWhenTheyFitTheirType) {
  const struct {
    const char* text;
    std::optional<float> asFloat;
    // 2147483648 is one past the largest 32-bit integer, so this column refuses it and the 64-bit
    // one takes it. The lowest value is spelled -2147483647 - 1 because C++ applies the minus only
    // after reading the digits, which alone don't fit an int.
    std::optional<std::int32_t> asInt32;
    std::optional<std::int64_t> asInt64;
  } cases[] = {
      {"0.1", 0.1f, {}, {}},
      {"-7", -7.0f, -7, -7},
      {"3.4028235e+38", 3.4028235e38f, {}, {}},  // the largest float as it is written
      {"1e39", {}, {}, {}},
      {"-3.5e38", {}, {}, {}},
      {"2147483647", 2147483647.0f, 2147483647, 2147483647},
      {"2147483648", 2147483648.0f, {}, 2147483648},
      {"-2147483648", -2147483648.0f, -2147483647 - 1, -2147483648},
      {"9223372036854775808", 9223372036854775808.0f, {}, {}},
      {"1.5", 1.5f, {}, {}},
      {"\"3\"", {}, {}, {}},
      {"true", {}, {}, {}},
      {"null", {}, {}, {}},
  };
  for (const auto& c : cases) {
    const Json json = Json::parse(c.text);
    float f = 0;
    std::int32_t i32 = 0;
    std::int64_t i64 = 0;
    EXPECT_EQ(readNumber(json, f) ? std::optional(f) : std::nullopt, c.asFloat) << c.text;
    EXPECT_EQ(readInteger(json, i32) ? std::optional(i32) : std::nullopt, c.asInt32) << c.text;
    EXPECT_EQ(readInteger(json, i64) ? std::optional(i64) : std::nullopt, c.asInt64) << c.text;
  }
  EXPECT_EQ(integerRange<std::int32_t>(), "an integer from -2147483648 to 2147483647");
}

TEST(JsonValue, AFloatIsWrittenInItsShortestFormAndReadsBackEqual) {
  // 16777217 has no float of its own and is already 16777216 here; the round trip compares floats,
  // so it still holds.
  for (const float value : {0.1f, -2.8f, 1e-7f, 3.4028235e38f, 1.0f, 0.0f, 16777217.0f}) {
    float read = 0;
    ASSERT_TRUE(readNumber(Json::parse(floatJson(value).dump()), read)) << value;
    EXPECT_EQ(read, value);
  }
  // Widened to double without care, 0.1f would be written as 0.10000000149011612.
  EXPECT_EQ(floatJson(0.1f).dump(), "0.1");
  EXPECT_EQ(floatJson(1.0f).dump(), "1.0");
}

TEST(JsonValue, VectorsRotationsAndColoursAreWrittenAndReadByTheirParts) {
  EXPECT_EQ(vectorJson(Vector3(0.1f, 2, -3)).dump(), R"({"x":0.1,"y":2.0,"z":-3.0})");
  EXPECT_EQ(vectorJson(Vector2(0.5f, 1)).dump(), R"({"x":0.5,"y":1.0})");
  EXPECT_EQ(rotationJson(Quaternion(0.4f, 0.1f, 0.2f, 0.3f)).dump(),
            R"({"x":0.1,"y":0.2,"z":0.3,"w":0.4})");
  EXPECT_EQ(colorJson(Color(1, 0.5f, 0, 1)).dump(), "[1.0,0.5,0.0,1.0]");

  const struct {
    const char* text;
    // Taken are an array of three numbers or an object with exactly x, y and z. A w in place of z,
    // or beside it, is refused.
    std::optional<Vector3> vector;
  } vectors[] = {
      {"[1, 2, 3]", Vector3(1, 2, 3)},
      {R"({"z": 3, "x": 1, "y": 2})", Vector3(1, 2, 3)},
      {"[1, 2]", {}},
      {"[1, 2, \"3\"]", {}},
      {"[1, 2, 1e39]", {}},
      {R"({"x": 1, "y": 2, "w": 3})", {}},
      {R"({"x": 1, "y": 2, "z": 3, "w": 4})", {}},
      {"3", {}},
  };
  for (const auto& c : vectors) {
    // Starts from a value that no case holds, so a half-done read shows: [1, 2, "3"] must not
    // leave (1, 2, 7).
    Vector3 read(7);
    const bool ok = readVector(Json::parse(c.text), read);
    EXPECT_EQ(ok ? std::optional(read) : std::nullopt, c.vector) << c.text;
    if (!ok) {
      EXPECT_EQ(read, Vector3(7)) << c.text;  // a refused value leaves the vector as it was
    }
  }

  Quaternion rotation;
  ASSERT_TRUE(readRotation(Json::parse("[0.1, 0.2, 0.3, 0.4]"), rotation));
  EXPECT_EQ(rotation, Quaternion(0.4f, 0.1f, 0.2f, 0.3f));  // w written last, kept first

  const struct {
    const char* text;
    // Hex text has six digits, with alpha 1, or eight: 80 at the end is 128, so alpha is 128 /
    // 255, about 0.5. Arrays may leave the alpha out too, but not more than that.
    std::optional<Color> color;
  } colors[] = {
      {"\"#ff000080\"", Color(1, 0, 0, 128 / 255.0f)},
      {"\"#00FF00\"", Color(0, 1, 0, 1)},
      {"[1, 0.5, 0]", Color(1, 0.5f, 0, 1)},
      {"[1, 0.5, 0, 0.25]", Color(1, 0.5f, 0, 0.25f)},
      {R"({"r": 1, "g": 0.5, "b": 0, "a": 0.25})", Color(1, 0.5f, 0, 0.25f)},
      {"\"#ff00\"", {}},
      {"\"#gg0000\"", {}},
      {"[2, 0]", {}},
  };
  for (const auto& c : colors) {
    Color read(0);
    EXPECT_EQ(readColor(Json::parse(c.text), read) ? std::optional(read) : std::nullopt, c.color)
        << c.text;
  }
}

}  // namespace
}  // namespace farm
