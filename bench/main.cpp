// The benchmarks, and at the end the table of the measures: each one's ratio and its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Prints runs as the console reporter does and keeps a row for each that carries both a ratio and
// a goal, the counters set by report() in side_by_side.cpp. The rows wait for Finalize, which the
// library calls after the last run.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const auto ratio = run.counters.find("ratio");
      const auto goal = run.counters.find("goal");
      // Plain benchmarks, such as those of scene_bench.cpp, set neither counter and so stay out of
      // the table.
      if (run.error_occurred || ratio == run.counters.end() || goal == run.counters.end()) continue;
      rows_.push_back({run.report_label, ratio->second.value, goal->second.value});
    }
  }
  void Finalize() override {
    if (rows_.empty()) return;
    std::ostream& out = GetOutputStream();
    out << "\n| Measure (side by side in one run) | Ratio | Goal | Met |\n|---|---|---|---|\n";
    // The unrounded ratio is compared, and equality meets the goal: 2.001 against 2 prints as 2.00
    // but says no.
    for (const Row& row : rows_)
      out << "| " << row.measure << " | " << number(row.ratio) << " | ≤ " << number(row.goal)
          << " | " << (row.ratio <= row.goal ? "yes" : "no") << " |\n";
  }

 private:
  struct Row {
    std::string measure;
    double ratio, goal;
  };
  static std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, value == int(value) ? "%.0f" : "%.2f", value);
    return text;
  }
  std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has taken out the flags it knows, so what is left is a mistake.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
