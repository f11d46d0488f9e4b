// Loading a mode file and decoding it as `decode` prints it, to text and to JSON (the work of one
// mode-file fuzz input): goal at least 5,000 files a second on one core. Against a bound measured in
// the same run: reading the same file and appending as many bytes as the two documents hold.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bound_reporter.h"
#include "cli/decode_document.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"

namespace {

using namespace dsptune;

// A mode file as the editor saves it after a full read of the simulated processor.
const std::string& ModeFile() {
    static const std::string path = DSPTUNE_SOURCE_DIR "/fuzz/corpus/mode_file/read.mode";
    return path;
}

size_t DocumentBytes() {
    Session session;
    const auto identity = LoadModeFile(session, ModeFile());
    const cli::Node document = cli::DecodeDocument(session, *identity);
    return document.ToText().size() + document.ToJson().size();
}

void BM_Bound(benchmark::State& state) {
    const size_t outputBytes = DocumentBytes();
    const std::string piece(64, 'x');
    for (auto _ : state) {
        std::ifstream in(ModeFile(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string out;
        while (out.size() < outputBytes) out += piece;
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_Bound)->Repetitions(5);

void BM_LoadAndDecode(benchmark::State& state) {
    for (auto _ : state) {
        Session session;
        const auto identity = LoadModeFile(session, ModeFile());
        const cli::Node document = cli::DecodeDocument(session, *identity);
        std::string text = document.ToText();
        std::string json = document.ToJson();
        benchmark::DoNotOptimize(text);
        benchmark::DoNotOptimize(json);
    }
}
BENCHMARK(BM_LoadAndDecode)->Repetitions(5);

}  // namespace

// Prints each run's files per second and its CPU time as a ratio to the bound of the same kind.
int main(int argc, char** argv) {
    return dsptune::bench::RunAgainstBound(argc, argv, [](const auto& run, double time, double bound) {
        const double seconds = time / 1e9;  // the default unit is ns
        if (run.run_name.function_name != "BM_LoadAndDecode" || seconds <= 0) return;
        std::printf("files per second %-28s %.0f (goal 5000)", run.benchmark_name().c_str(), 1 / seconds);
        if (bound > 0) std::printf(", ratio to bound %.2f", time / bound);
        std::printf("\n");
    });
}
