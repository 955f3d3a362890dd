/*
 * Turns timings into one number and its goal, left as counters on the benchmark's state for the
 * reporter in bench/main.cpp. Both forms of compare run their sides in turn within each iteration
 * and relate the medians; count reports a bare number instead.
 */
#include "bench/side_by_side.h"

#include <algorithm>

namespace farm::bench {
namespace {

// Sorts its own copy. An even count averages the middle two, so 1, 2, 4, 9 gives 3; no values give
// 0.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void report(benchmark::State& state, const Measure& measure, double ratio) {
  state.SetLabel(measure.name);
  state.counters["ratio"] = ratio;
  state.counters["goal"] = measure.goal;
}

}  // namespace

// The ratio function gets one median per side, in the order of sides.
void compare(benchmark::State& state, const Measure& measure, const std::vector<Side>& sides,
             const std::function<double(const std::vector<double>&)>& ratio) {
  std::vector<std::vector<double>> times(sides.size());
  for (auto _ : state) {
    double total = 0;
    for (std::size_t i = 0; i < sides.size(); ++i) {
      times[i].push_back(sides[i]());
      total += times[i].back();
    }
    state.SetIterationTime(total);
  }
  std::vector<double> medians;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    medians.push_back(median(times[i]));
    // Medians are in seconds: 0.0005 shows as 500.
    state.counters["side " + std::to_string(i + 1) + " us"] = medians.back() * 1e6;
  }
  report(state, measure, ratio(medians));
}

void compare(benchmark::State& state, const Measure& measure, const Side& measured,
             const Side& reference) {
  compare(state, measure, {measured, reference},
          [](const std::vector<double>& m) { return m[0] / m[1]; });
}

// Each iteration overwrites the count, so the last one is reported.
void count(benchmark::State& state, const Measure& measure, const std::function<double()>& run) {
  double counted = 0;
  for (auto _ : state) state.SetIterationTime(timed([&] { counted = run(); }));
  report(state, measure, counted);
}

}  // namespace farm::bench
