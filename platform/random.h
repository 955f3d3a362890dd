#pragma once
#include <cstdint>
#include <random>

namespace farm {

// The engine's one shared random generator. Same seed, same sequence, on every machine: the
// ranges are mapped here rather than by the standard distributions, whose results vary.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }
  int range(int min, int maxExclusive);  // min when the range is empty
  float range(float min, float max);     // both ends included
  std::uint64_t next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace farm
