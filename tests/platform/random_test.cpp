// The engine's seeded random generator.
#include "platform/random.h"

#include <gtest/gtest.h>

#include "platform/engine.h"

namespace farm {
namespace {

TEST(Random, SameSeedSameSequenceAndRangesHoldTheirEnds) {
  // Both start from one seed and must be drawn from in step.
  Random a(42), b(42);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    const int x = a.range(1000000, 10000000);
    EXPECT_EQ(x, b.range(1000000, 10000000));
    EXPECT_GE(x, 1000000);
    EXPECT_LT(x, 10000000);
    // For whole numbers the upper end is left out, so only 0, 1 and 2 can come.
    const int small = a.range(0, 3);
    // The result is dropped, but without the draw b would fall behind.
    b.range(0, 3);
    sawMin |= small == 0;
    sawMax |= small == 2;
    const float f = a.range(-1.0f, 1.0f);
    b.range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  // An empty range gives its start.
  EXPECT_EQ(a.range(5, 5), 5);
  EXPECT_EQ(a.range(2.0f, 2.0f), 2.0f);
}

TEST(Random, TheScenerysDrawsLeaveTheGamesSequenceAsItWas) {
  Engine looked, plain;
  looked.seedRandom(7);
  plain.seedRandom(7);
  std::vector<int> scenery, game;
  for (int i = 0; i < 50; ++i) scenery.push_back(looked.scenery.range(0, 1000000));
  for (int i = 0; i < 50; ++i) {
    game.push_back(looked.random.range(0, 1000000));
    EXPECT_EQ(game.back(), plain.random.range(0, 1000000));
  }
  // One seed, yet two different sequences.
  EXPECT_NE(scenery, game);
  // Seeding restarts the scenery's sequence as well, so plain now repeats looked's draws.
  plain.seedRandom(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(plain.scenery.range(0, 1000000), scenery[std::size_t(i)]);
}

}  // namespace
}  // namespace farm
