// dsptune-cli diff A.mode B.mode | A.mode [CONNECTION]: every parameter that differs between two
// parameter sets, in the names decode uses. Exit status 0: the same parameters, 1: they differ,
// 2: an error.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>

#include "cli/command.h"
#include "cli/decode_document.h"
#include "cli/device_command.h"
#include "cli/file_errors.h"
#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"

namespace dsptune::cli {

namespace {

constexpr int kDiffError = 2;
// What a device command's body returns when the sets differ: 1 is taken by a failed connection.
constexpr int kDevicesDiffer = 3;

std::string BandText(const uint8_t* record) {
    const EqBandRecord band =
        decode_band_record(std::span<const uint8_t, kBandRecordSize>(record, kBandRecordSize));
    const auto name = FilterCodeName(band.code);
    char text[96];
    std::snprintf(text, sizeof text, "%s %.0f Hz %.1f dB Q %.3f",
                  name ? (*name)[1] : ("code " + std::to_string(band.code)).c_str(), double(band.freqHz),
                  double(band.gainDb), double(band.q));
    return text;
}

// One line per band record that differs: "eq set 6 (Music EQ) band 2: PEQ 250 Hz 0.0 dB Q 1.410 -> ...".
void EqDifferences(const DeviceState& a, const DeviceState& b, std::vector<std::string>& lines) {
    for (int s = 0; s < kEqSetCount; ++s) {
        for (int band = 0; band < kEqSets[size_t(s)].slotCount; ++band) {
            const size_t at = size_t(eq_record_offset(s, band));
            if (std::equal(&a.eqBlock[at], &a.eqBlock[at] + kBandRecordSize, &b.eqBlock[at])) continue;
            lines.push_back("eq set " + std::to_string(s) + " (" + kEqSets[size_t(s)].title[1] + ") band " +
                            std::to_string(band) + ": " + BandText(&a.eqBlock[at]) + " -> " +
                            BandText(&b.eqBlock[at]));
        }
    }
}

// Prints the differences between two parameter sets; true when there are any. Bytes of the image that
// no named parameter shows still count, so equal output never hides a difference.
bool PrintDifferences(const Session& a, const Session& b) {
    std::vector<std::string> lines;
    EqDifferences(a.device, b.device, lines);
    Node::Differences(ParameterSections(a), ParameterSections(b), "", lines);
    const Image& x = a.device.image;
    const Image& y = b.device.image;
    const auto first = std::mismatch(x.begin(), x.end(), y.begin());
    if (lines.empty() && first.first != x.end()) {
        const size_t count = size_t(std::inner_product(x.begin(), x.end(), y.begin(), 0, std::plus<>(),
                                                       [](uint8_t p, uint8_t q) { return p != q ? 1 : 0; }));
        char text[128];
        std::snprintf(text, sizeof text,
                      "image: %zu byte(s) differ outside the named parameters, the first at offset 0x%04zX",
                      count, size_t(first.first - x.begin()));
        lines.push_back(text);
    }
    for (const std::string& line : lines) std::printf("%s\n", line.c_str());
    return !lines.empty();
}

int DiffError(const std::string& message) {
    Fail(message);
    return kDiffError;
}

}  // namespace

int RunDiff(const Args& args) {
    Args rest = args;
    ConnectionOptions options;
    if (auto bad = TakeConnectionOptions(rest, options)) return DiffError("diff: " + *bad);
    const bool withProcessor = rest.size() == 1;
    if (rest.size() != 1 && rest.size() != 2)
        return DiffError("diff: expected A.mode and B.mode, or A.mode and a processor (try --help)");
    if (options.fleet()) return DiffError("diff: compares a file with one processor, not a fleet");
    if (!withProcessor && options.kind != ConnectionOptions::Kind::kUsb)
        return DiffError("diff: two files or a file and a processor, not both");

    Session a;
    if (const auto loaded = LoadModeFile(a, rest[0]); !loaded)
        return DiffError(FileErrorText(loaded.failure()));
    if (!withProcessor) {
        Session b;
        if (const auto loaded = LoadModeFile(b, rest[1]); !loaded)
            return DiffError(FileErrorText(loaded.failure()));
        return PrintDifferences(a, b) ? 1 : 0;
    }
    const int status = OnDevice(options, FirstStep::kFullRead, [&](DeviceSession& session) {
        return PrintDifferences(a, session.core()) ? kDevicesDiffer : 0;
    });
    return status == kDevicesDiffer ? 1 : status == 0 ? 0 : kDiffError;
}

}  // namespace dsptune::cli
