// JSON text in and out: hostile text becomes an error, never an abort, and what the game writes
// is always valid UTF-8.
#include "platform/json_text.h"

#include <gtest/gtest.h>

#include "platform/utf8.h"

namespace farm {
namespace {

// Puts tables of sound and broken text through parseJson, dumpJson and the UTF-8 helpers. Parsing
// answers with a value, or with nothing and a reason in `error`; writing doesn't refuse bad bytes
// but replaces them. The depth limit is tried from both sides with `nested`, which puts arrays
// inside one another: nested(2) is "[[]]".
std::string nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// An object counts as a level like an array does, so nested(kDeepestJson) inside one is a level
// too deep. The document of 100000 levels must be turned away by the limit and not by running out
// of stack.
TEST(JsonText, RefusesEveryHostileDocumentWithAReason) {
  const struct {
    std::string text;
    std::string error;
  } cases[] = {
      {"1e400", "number overflow parsing '1e400'"},
      {R"({"Items": [{"count": -1e400}]})", "number overflow parsing '-1e400'"},
      {"[0, 2e308]", "number overflow parsing '2e308'"},
      {nested(kDeepestJson + 1), "nested deeper than 100 levels"},
      {"{\"a\":" + nested(kDeepestJson) + "}", "nested deeper than 100 levels"},
      {nested(100000), "nested deeper than 100 levels"},
      {"{\"a\": 1,\n \"b\": }",
       "not valid JSON at line 2, column 7 (syntax error while parsing value "
       "- unexpected '}'; expected '[', '{', or a literal)"},
      {"",
       "not valid JSON at line 1, column 1 (syntax error while parsing value - unexpected end "
       "of input; expected '[', '{', or a literal)"},
      // The library quotes what it read; the message stays valid UTF-8.
      {"[\"Рыбы\xff\"]",
       "not valid JSON at line 1, column 7 (syntax error while parsing value - "
       "invalid string: ill-formed UTF-8 byte; last read: '\"Рыбы\uFFFD')"},
  };
  for (const auto& c : cases) {
    std::string error;
    // Only the first 40 bytes are shown on failure, since the deepest document is 200000 brackets
    // long.
    EXPECT_EQ(parseJson(c.text, error), std::nullopt) << c.text.substr(0, 40);
    EXPECT_EQ(error, c.error);
    EXPECT_TRUE(isValidUtf8(error)) << error;
  }
}

TEST(JsonText, ReadsTheDeepestAllowedValueAndTheLargestNumbers) {
  std::string error;
  EXPECT_TRUE(parseJson(nested(kDeepestJson), error)) << error;
  // Too large and too small are treated differently: 1e400 is refused in the table above, while
  // 1e-400 is read.
  const std::optional<Json> numbers =
      parseJson("[1.7976931348623157e308, -4.9e-324, 1e-400]", error);
  ASSERT_TRUE(numbers) << error;
  EXPECT_EQ((*numbers)[0].get<double>(), 1.7976931348623157e308);
  EXPECT_EQ((*numbers)[2].get<double>(), 0.0);  // too small rounds to zero
}

TEST(JsonText, KeepsMembersInTheirOrderAndARepeatedKeyInItsFirstPlaceWithItsLastValue) {
  std::string error;
  const std::optional<Json> value =
      parseJson(R"({"b": 1, "a": {"x": [1, {"y": 2}], "z": null}, "c": {}, "b": [3]})", error);
  ASSERT_TRUE(value) << error;
  // The second "b" puts its [3] where the first one stood, ahead of "a"; it is not moved to the
  // end.
  EXPECT_EQ(dumpJson(*value), R"({"b":[3],"a":{"x":[1,{"y":2}],"z":null},"c":{}})");
}

TEST(JsonText, WritesTextThatIsNotUtf8WithReplacementCharacters) {
  const Json value = {{"Rybi\xff", "a\xd0"}, {"ok", "Грядка"}};
  // Keys are mended as well as values. The lone \xd0 is the first half of a two-byte letter and
  // becomes one replacement character.
  EXPECT_EQ(dumpJson(value), "{\"Rybi\uFFFD\":\"a\uFFFD\",\"ok\":\"Грядка\"}");
  EXPECT_EQ(dumpJson(Json::array({1, "x"}), 2), "[\n  1,\n  \"x\"\n]");
}

TEST(Utf8, TellsValidTextAndMendsTheRest) {
  const struct {
    std::string text, mended;
  } cases[] = {
      {"", ""},
      {"Rybi5;exp10;", "Rybi5;exp10;"},
      {"Грядка↑→\U0001F955", "Грядка↑→\U0001F955"},
      {"\xff", "\uFFFD"},
      {"a\x80z", "a\uFFFDz"},                            // a stray continuation byte
      {"\xd0", "\uFFFD"},                                // cut short at the end
      {"\xd0z", "\uFFFDz"},                              // cut short before another character
      {"\xc0\xaf", "\uFFFD\uFFFD"},                      // an overlong "/"
      {"\xe0\x80\xaf", "\uFFFD\uFFFD\uFFFD"},            // an overlong "/" in three bytes
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xf4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
      {"\xf5\x80", "\uFFFD\uFFFD"},
  };
  for (const auto& c : cases) {
    // Text is valid exactly when mending leaves it unchanged, so one column serves both checks. In
    // the table \xc0\xaf gives two marks, one for each byte, while in \xd0z the z survives.
    EXPECT_EQ(isValidUtf8(c.text), c.text == c.mended) << c.text;
    EXPECT_EQ(validUtf8(c.text), c.mended) << c.text;
  }
}

}  // namespace
}  // namespace farm
