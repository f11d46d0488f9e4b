/*
 * Writes compressor settings and converts them to and from slider positions. The settings are kept
 * in the working values and the processor gets a record computed from them, so the controls work
 * from the working values and not from the record. The switch is a separate parameter, read back
 * from its shadow.
 */
#include "core/output/compressor.h"

#include <algorithm>

#include "core/output/output_channel.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

uint8_t RecordAddress(int channel) {
    return channel == kRecordOutput ? record_address::kCompressor : output_address::kCompressor;
}

uint8_t SwitchAddress(int channel) {
    return channel == kRecordOutput ? record_address::kCompressorSwitch : output_address::kCompressorSwitch;
}

int Slider(float value, int low, int high) {
    return std::clamp(int(value), low, high);
}

}  // namespace

void WriteCompressor(Session& session, int channel, const CompressorSettings& settings) {
    if (!IsOutputOrRecord(channel)) return;
    // Indexed up to kRecordOutput, so the array needs nine entries.
    session.working.compressors[size_t(channel)] = settings;
    const auto words = EncodeCompressorRecord(settings);
    WriteDspBlock(session, OutputModule(channel), RecordAddress(channel), words.data(), words.size());
}

void WriteCompressorSwitch(Session& session, int channel, bool on) {
    if (IsOutputOrRecord(channel))
        SetParameter(session, OutputModule(channel), SwitchAddress(channel), on ? 0 : 1);
}

bool CompressorOn(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), SwitchAddress(channel)) == 0;
}

// Truncation comes before the clamp: a threshold of -12.7 shows as -12, and a ratio of 0.5 becomes
// 5 and is raised to 10.
CompressorSliders SlidersForCompressor(const CompressorSettings& settings) {
    return {Slider(settings.threshold, -60, 0), Slider(settings.ratio * 10, 10, 300),
            Slider(settings.attack, 1, 100), Slider(settings.release, 1, 1000)};
}

// Does not fully undo SlidersForCompressor: a ratio of 29.99997 shows as 299 and comes back as
// 29.9.
CompressorSettings CompressorForSliders(const CompressorSliders& sliders) {
    return {float(sliders.threshold), float(sliders.ratio) / 10, float(sliders.attack),
            float(sliders.release)};
}

}  // namespace dsptune
