#pragma once
// A console reporter for benchmarks measured against a bound: it keeps the CPU time of the run named
// BM_Bound (which runs first) per aggregate kind, and hands every run but the spread aggregates to a
// report function with that bound's time of the same kind (0 before the bound has run).
#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace dsptune::bench {

class BoundReporter : public benchmark::ConsoleReporter {
  public:
    // run, its CPU time per iteration and the bound's, both in the run's time unit.
    using Report = std::function<void(const Run& run, double time, double bound)>;
    explicit BoundReporter(Report report) : report_(std::move(report)) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.aggregate_name == "stddev" || run.aggregate_name == "cv") continue;
            const double time = run.GetAdjustedCPUTime();
            if (run.run_name.function_name == "BM_Bound") bounds_[run.aggregate_name] = time;
            const auto bound = bounds_.find(run.aggregate_name);
            report_(run, time, bound == bounds_.end() ? 0 : bound->second);
        }
    }

  private:
    Report report_;
    std::map<std::string, double> bounds_;
};

// The main of such a benchmark: runs every benchmark through a BoundReporter with report.
inline int RunAgainstBound(int argc, char** argv, BoundReporter::Report report) {
    benchmark::Initialize(&argc, argv);
    BoundReporter reporter(std::move(report));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace dsptune::bench
