// Runs every benchmark, then holds the measured pairs to their budgets: a pair is the general
// mechanism and a hand-written equivalent timed in the same run, so the machine's speed cancels out.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

namespace {

struct Budget {
  const char* measured;
  const char* baseline;
  double maxRatio;
};

constexpr Budget kBudgets[] = {
    {"RecordCodecRoundTrip", "HandWrittenRoundTrip", 6.0},
};

/// The console report, keeping the median time of each benchmark.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  int status = 0;
  for (const Budget& budget : kBudgets) {
    const auto measured = reporter.medians.find(budget.measured);
    const auto baseline = reporter.medians.find(budget.baseline);
    if (measured == reporter.medians.end() || baseline == reporter.medians.end()) continue;
    const double ratio = measured->second / baseline->second;
    const bool within = ratio <= budget.maxRatio;
    std::printf("%s takes %.2f times %s (at most %.1f): %s\n", budget.measured, ratio, budget.baseline,
                budget.maxRatio, within ? "within budget" : "OVER BUDGET");
    if (!within) status = 1;
  }
  return status;
}
