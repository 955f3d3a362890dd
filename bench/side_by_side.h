#pragma once
// Measures taken side by side. Each measure times its workloads turn about within one benchmark,
// so that a noisy machine slows them alike, and reports a ratio of their median times next to
// the goal for it; main.cpp gathers every measure into one table.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace farm::bench {

// The seconds `work` takes.
template <class F>
double timed(F&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One side runs once per iteration and returns the seconds of its timed part, so that it may
// prepare what it needs untimed.
using Side = std::function<double()>;

struct Measure {
  std::string name;  // what is compared with what
  double goal;       // the largest ratio that meets it
};

// Runs the sides turn about and reports `ratio(medians)`.
void compare(benchmark::State& state, const Measure& measure, const std::vector<Side>& sides,
             const std::function<double(const std::vector<double>&)>& ratio);
// The usual ratio: the first side's median over the second's.
void compare(benchmark::State& state, const Measure& measure, const Side& measured,
             const Side& reference);
// A count rather than a ratio (the goal is a count too).
void count(benchmark::State& state, const Measure& measure, const std::function<double()>& run);

}  // namespace farm::bench

// A benchmark that reports a measure: timed by hand, in microseconds.
#define FARM_MEASURE(function) BENCHMARK(function)->UseManualTime()->Unit(benchmark::kMicrosecond)
