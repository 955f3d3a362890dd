// Bytes in text: what is UTF-8, and base64 both ways.
#include "platform/byte_text.h"

#include <gtest/gtest.h>

namespace farm {
namespace {

TEST(ByteText, Utf8IsWellFormedTextOnly) {
  const struct {
    std::string bytes;
    bool text;
  } cases[] = {
      {"", true},
      {"Рыбы ↑ 5 🌾", true},
      {std::string("a\0b", 3), true},
      {"\xc3", false},              // cut short
      {"\x80", false},              // a continuation byte alone
      {"\xc0\xaf", false},          // "/" overlong
      {"\xe0\x80\xaf", false},      // overlong again
      {"\xed\xa0\x80", false},      // a surrogate
      {"\xf4\x90\x80\x80", false},  // past U+10FFFF
      {"\xf4\x8f\xbf\xbf", true},   // U+10FFFF itself
      {"\xff", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isUtf8(c.bytes), c.text) << testing::PrintToString(c.bytes);
}

TEST(ByteText, Base64GoesBothWaysAndRefusesWhatIsNotIt) {
  const struct {
    std::string bytes, text;
  } pairs[] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {std::string("\xff\0\x80", 3), "/wCA"}};
  for (const auto& p : pairs) {
    EXPECT_EQ(toBase64(p.bytes), p.text);
    EXPECT_EQ(fromBase64(p.text), p.bytes) << p.text;
  }
  for (const char* refused : {"Zg=", "Zg", "Z===", "=Zg=", "Zg==Zg==", "Zm9*", "Zm 9"})
    EXPECT_EQ(fromBase64(refused), std::nullopt) << refused;
}

}  // namespace
}  // namespace farm
