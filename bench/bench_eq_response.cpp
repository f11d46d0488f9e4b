// Cost of the EQ curves against the irreducible work of one band: 512 points of two log10 and one sin;
// and the curve of 15 bands against that of one band (goal: at most 6).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>
#include <vector>

#include "bound_reporter.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/response.h"

namespace {

using namespace dsptune;

void BM_Bound(benchmark::State& state) {
    const DisplayAxis& axis = GetDisplayAxis();
    double gain = 1.0;
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kDisplayPoints; ++i) {
            const double f = axis.freqHz[size_t(i)] * gain;
            sum += std::log10(1.5 + f) - std::log10(2.5 + f) + std::sin(std::numbers::pi * f / 48000.0);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(gain);
    }
}
BENCHMARK(BM_Bound)->Repetitions(5);

void BM_BandResponse(benchmark::State& state) {
    double gainDb = 4.5;
    for (auto _ : state) {
        auto curve = band_response(kFilterPeq, gainDb, 1000, 1.41, 800);
        benchmark::DoNotOptimize(curve);
        benchmark::DoNotOptimize(gainDb);
    }
}
BENCHMARK(BM_BandResponse)->Repetitions(5);

void BM_TotalOf15Bands(benchmark::State& state) {
    std::vector<EqBandRecord> records;
    for (int band = 0; band < 15; ++band)
        records.push_back({float(band - 7), float(25 * std::pow(1.6, band)), 1.41f, kFilterPeq});
    for (auto _ : state) {
        auto total = total_response(0, records, 800);
        benchmark::DoNotOptimize(total);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_TotalOf15Bands)->Repetitions(5);

}  // namespace

// Prints each run's CPU time per iteration as a ratio to the bound (which runs first), repetition
// aggregates against the bound's aggregate of the same kind, and the 15 bands' total against one band.
int main(int argc, char** argv) {
    std::map<std::string, double> oneBand;
    return dsptune::bench::RunAgainstBound(argc, argv, [&](const auto& run, double time, double bound) {
        if (run.run_name.function_name == "BM_BandResponse") oneBand[run.aggregate_name] = time;
        if (bound > 0)
            std::printf("ratio to bound  %-28s %.2f\n", run.benchmark_name().c_str(), time / bound);
        const auto one = oneBand.find(run.aggregate_name);
        if (run.run_name.function_name == "BM_TotalOf15Bands" && one != oneBand.end() && one->second > 0)
            std::printf("15 bands over one band  %-20s %.2f\n", run.benchmark_name().c_str(),
                        time / one->second);
    });
}
