// Counts as label texts: parsing, and adding without wrapping around.
#include "state/counts.h"

#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/ui/text.h"

namespace farm {
namespace {

// Checks how label texts become numbers and how sums go back into them. Tables feed the two
// parsers and the adding function directly, then the last test runs the same rules through a Text
// component and a log. A text that is no number gives an empty optional, which keeps it apart from
// a valid 0, while a sum beyond the limits is clamped and reported.
TEST(Counts, ParsesDecimal32BitIntegersOnly) {
  const struct {
    const char* text;
    std::optional<std::int32_t> count;
  } cases[] = {
      {"0", 0},
      {"100", 100},
      {"-30", -30},
      {"+5", 5},
      {" 7\t", 7},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"-", std::nullopt},
      {"+", std::nullopt},
      {"+-5", std::nullopt},
      {"--5", std::nullopt},
      {"5 6", std::nullopt},
      {"5a", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"сто", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseCount(c.text), c.count) << '"' << c.text << '"';
}

TEST(Counts, ParsesSecondsIn64Bits) {
  // The values past 32 bits must be read exactly, and the one just above the 64-bit maximum is
  // refused, not clamped.
  const struct {
    const char* text;
    std::optional<std::int64_t> seconds;
  } cases[] = {
      {"600", 600},
      {" -5 ", -5},
      {"2147483648", 2147483648},
      {"9223372036854775807", 9223372036854775807},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"10 мин", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseSeconds(c.text), c.seconds) << '"' << c.text << '"';
}

TEST(Counts, AddingStaysAtTheLimits) {
  // 2147483600 + 47 lands exactly on the maximum and does not count as saturated; adding 100 would
  // pass it by 53, so the sum stops there and the flag is set.
  const struct {
    std::int32_t count, amount, sum;
    bool saturated;
  } cases[] = {
      {5, -30, -25, false},
      {2147483600, 47, 2147483647, false},
      {2147483600, 100, 2147483647, true},
      {-2147483600, -100, -2147483647 - 1, true},
      {2147483647, -2147483647 - 1, -1, false},
  };
  for (const auto& c : cases) {
    // Starts as the opposite of the expected flag, so the check passes only if addCounts writes it
    // in both outcomes.
    bool saturated = !c.saturated;
    EXPECT_EQ(addCounts(c.count, c.amount, saturated), c.sum) << c.count << " + " << c.amount;
    EXPECT_EQ(saturated, c.saturated) << c.count << " + " << c.amount;
  }
}

TEST(Counts, AddToLabelLogsWhatItCannotDo) {
  Engine engine;
  auto log = std::make_shared<MemorySink>();
  engine.log.addSink(log);
  Scene scene(engine);
  Text& rubies = scene.createObject("Rybi").addComponent<Text>();

  rubies.text = "5";
  EXPECT_TRUE(addToLabel(rubies, -30, engine.log));
  EXPECT_EQ(rubies.text, "-25");
  EXPECT_TRUE(log->lines.empty());

  // The true sum, 2147483650, is 3 too high. Clamping still counts as success, so the call returns
  // true and the warning tells of the loss.
  rubies.text = "2147483640";
  EXPECT_TRUE(addToLabel(rubies, 10, engine.log));
  EXPECT_EQ(rubies.text, "2147483647");
  EXPECT_EQ(log->lines, std::vector<std::string>{
                            "warning: label \"Rybi\": 2147483640 + 10 passes the limits of a "
                            "count; it stays at 2147483647"});

  // The whole log is compared next, so the earlier warning has to go first.
  log->lines.clear();
  rubies.text = "много";
  EXPECT_FALSE(addToLabel(rubies, 1, engine.log));
  EXPECT_EQ(rubies.text, "много");
  EXPECT_EQ(log->lines, (std::vector<std::string>{
                            "warning: label \"Rybi\" holds \"много\", which is not a count",
                            "warning: label \"Rybi\" is left unchanged"}));
  EXPECT_EQ(labelCount(rubies, engine.log), std::nullopt);
}

}  // namespace
}  // namespace farm
