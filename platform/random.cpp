/*
 * Maps the raw 64-bit draws of one engine onto integer and float ranges.
 */
#include "platform/random.h"

namespace farm {

int Random::range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened before subtracting, since INT_MAX - INT_MIN overflows an int.
  const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - min);
  // Rejection keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  // With a span of 10, the top 6 draws are redrawn.
  std::uint64_t draw = engine_();
  while (draw >= limit) draw = engine_();
  return int(std::int64_t(min) + std::int64_t(draw % span));
}

float Random::range(float min, float max) {
  constexpr std::uint64_t steps = (std::uint64_t(1) << 24);
  const float unit = float(engine_() % (steps + 1)) / float(steps);  // 0..1, both included
  return min + (max - min) * unit;
}

}  // namespace farm
