#include "core/output/channel_copy.h"

#include <algorithm>

#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/eq/eq_send.h"
#include "core/output/channel_delay.h"
#include "core/output/channel_eq.h"
#include "core/output/compressor.h"
#include "core/output/output_channel.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

constexpr int kComparedBands = 13;  // bands 0..12: user bands and the crossover band

// The single-value settings that are compared and copied, in copy order before the split pair.
constexpr uint8_t kLeadingSettings[] = {output_address::kDirectLevel,     output_address::kDirectLevel + 1,
                                        output_address::kDirectLevel + 2, output_address::kDirectLevel + 3,
                                        output_address::kEqBypass,        output_address::kDelaySwitch};

double Shadow(const Session& session, int channel, uint8_t address) {
    return session.shadows.Get(OutputModule(channel), address);
}

bool SameShadow(const Session& session, int a, int b, uint8_t address) {
    return Shadow(session, a, address) == Shadow(session, b, address);
}

std::span<const uint8_t, kBandRecordSize> Record(const Session& session, int channel, int band) {
    return std::span<const uint8_t, kBandRecordSize>(
        &session.device.eqBlock[size_t(eq_record_offset(ChannelEqSet(channel), band))], kBandRecordSize);
}

bool SameBand(const Session& session, int a, int b, int band) {
    return std::ranges::equal(Record(session, a, band), Record(session, b, band));
}

bool SameSplitPair(const Session& session, int a, int b) {
    const auto frequency = [&](int channel, int band) {
        return decode_band_record(Record(session, channel, band)).freqHz;
    };
    return frequency(a, kSplitHighPassBand) == frequency(b, kSplitHighPassBand) &&
           frequency(a, kSplitLowPassBand) == frequency(b, kSplitLowPassBand);
}

bool SameCompressor(const Session& session, int a, int b) {
    const CompressorSettings& x = session.working.compressors[size_t(a)];
    const CompressorSettings& y = session.working.compressors[size_t(b)];
    return x.threshold == y.threshold && x.ratio == y.ratio && x.attack == y.attack && x.release == y.release;
}

bool SameDelayMode(const Session& session, int a, int b) {
    return session.working.wholeChannelDelay[size_t(a)] == session.working.wholeChannelDelay[size_t(b)];
}

}  // namespace

bool SameChannels(const Session& session, int a, int b) {
    if (!IsOutputChannel(a) || !IsOutputChannel(b)) return false;
    for (uint8_t address : kLeadingSettings)
        if (!SameShadow(session, a, b, address)) return false;
    if (!SameDelayMode(session, a, b) || !SameSplitPair(session, a, b) ||
        !SameShadow(session, a, b, output_address::kDelayTime) || !SameCompressor(session, a, b) ||
        !SameShadow(session, a, b, output_address::kCompressorSwitch))
        return false;
    for (int band = 0; band < kComparedBands; ++band)
        if (!SameBand(session, a, b, band)) return false;
    return true;
}

void CopyChannel(Session& session, int source, int destination) {
    if (!IsOutputChannel(source) || !IsOutputChannel(destination) || source == destination) return;
    const uint8_t module = OutputModule(destination);
    const auto copyShadow = [&](uint8_t address) {
        if (!SameShadow(session, source, destination, address))
            SetParameter(session, module, address, Shadow(session, source, address));
    };
    for (uint8_t address : kLeadingSettings) copyShadow(address);
    if (!SameSplitPair(session, source, destination))
        WriteSplitFilters(session, destination, CurrentSplitRow(session, source));
    if (!SameDelayMode(session, source, destination))
        WriteDelayMode(session, destination, session.working.wholeChannelDelay[size_t(source)]);
    copyShadow(output_address::kDelayTime);
    if (!SameCompressor(session, source, destination))
        WriteCompressor(session, destination, session.working.compressors[size_t(source)]);
    copyShadow(output_address::kCompressorSwitch);
    for (int band = 0; band < kComparedBands; ++band) {
        if (SameBand(session, source, destination, band)) continue;
        const EqBandRecord r = decode_band_record(Record(session, source, band));
        send_band(session, ChannelEqSet(destination), band, r.code, int(r.freqHz), r.gainDb, r.q);
    }
}

std::vector<int> ChannelsUnlikeFirst(const Session& session, std::span<const int> channels) {
    std::vector<int> unlike;
    for (size_t i = 1; i < channels.size(); ++i)
        if (!SameChannels(session, channels[0], channels[i])) unlike.push_back(channels[i]);
    return unlike;
}

}  // namespace dsptune
