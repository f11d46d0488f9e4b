/*
 * Turns band settings into biquads and records, and keeps the session's EQ block in step with what
 * is sent. Resets, resends and copies all end in send_band, one call per band. The EQ block is the
 * shared state: send_band writes it, resend_eq reads its settings back from it, and copy_eq
 * changes it first and then resends.
 */
#include "core/eq/eq_send.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/dsp/band_record.h"
#include "core/dsp/biquad.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/response.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/link/trace.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

constexpr double kResetQ = 1.41;
constexpr int kChannelCopyBands = 13;

constexpr std::array<int, 9> kSubUserFrequencies{31, 62, 250, 500, 1000, 2000, 4000, 8000, 16000};
constexpr int kSubCrossoverHz = 100;
constexpr std::array<int, 4> kSubCrossoverCodes{18, 20, kFilterPeq, kFilterPeq};

}  // namespace

bool send_band(Session& session, int set, int band, int code, int freqHz, double gainDb, double q) {
    // This check comes before kEqSets is indexed, and its own order matters too: the slot count
    // may only be looked up once the set is known to be valid.
    if (!IsEqSet(set) || band < 0 || band >= kEqSets[size_t(set)].slotCount) {
        Trace("send_band set %d band %d out of range\n", set, band);
        return false;
    }
    const EqSetInfo& info = kEqSets[size_t(set)];

    const BiquadCoefficients k = compute_biquad(code, gainDb, freqHz, q, kDeviceSampleRate);
    // The word order is a1, a2, b0, b1, b2, with both a coefficients negated. Each is narrowed to
    // float and passed as its bit pattern.
    const std::array<uint32_t, 5> words{FloatBits(float(-k.a1)), FloatBits(float(-k.a2)),
                                        FloatBits(float(k.b0)), FloatBits(float(k.b1)),
                                        FloatBits(float(k.b2))};
    WriteDspWords(session.transport(), info.module, uint8_t(info.firstAddress + band), words.data(),
                  words.size());

    const BandRecordBytes record = encode_band_record(gainDb, freqHz, q, uint8_t(code));
    const int offset = eq_record_offset(set, band);
    std::copy(record.begin(), record.end(), session.device.eqBlock.begin() + offset);
    // The block address is the record's offset, high byte first: offset 0x012C goes out as 0x01,
    // 0x2C.
    WriteBlock(session.transport(), op::kEqBlockWrite, uint8_t(offset >> 8), uint8_t(offset),
               uint8_t(record.size()), record.data());
    return true;
}

void reset_eq(Session& session, int set) {
    if (!IsEqSet(set)) {
        Trace("reset_eq set %d out of range\n", set);
        return;
    }
    // The frequency table decides how many bands are reset; slots beyond its end keep their
    // records.
    const auto frequencies = ResetFrequencies(set);
    for (size_t band = 0; band < frequencies.size(); ++band)
        send_band(session, set, int(band), kFilterPeq, frequencies[band], 0.0, kResetQ);
}

void reset_eq_sub(Session& session, int channelSet) {
    if (!IsChannelSet(channelSet)) {
        Trace("reset_eq_sub set %d is not a channel EQ\n", channelSet);
        return;
    }
    for (size_t band = 0; band < kSubUserFrequencies.size(); ++band)
        send_band(session, channelSet, int(band), kFilterPeq, kSubUserFrequencies[band], 0.0, kResetQ);
    for (size_t section = 0; section < kSubCrossoverCodes.size(); ++section)
        send_band(session, channelSet, kCompositeMaster + int(section), kSubCrossoverCodes[section],
                  kSubCrossoverHz, 0.0, kResetQ);
}

void resend_eq(Session& session, int set) {
    if (!IsEqSet(set)) {
        Trace("resend_eq set %d out of range\n", set);
        return;
    }
    // The records are decoded into a vector of their own before the loop, because send_band writes
    // to the same EQ block while it runs.
    const std::vector<EqBandRecord> records = ReadSetRecords(session.device.eqBlock, set);
    for (size_t band = 0; band < records.size(); ++band) {
        const EqBandRecord& r = records[band];
        send_band(session, set, int(band), r.code, int(r.freqHz), r.gainDb, r.q);
    }
}

bool copy_eq(Session& session, int source, int destination) {
    if (!IsEqSet(source) || !IsEqSet(destination)) {
        Trace("copy_eq %d -> %d out of range\n", source, destination);
        return false;
    }
    // Taking the smaller count keeps the copy within what both sets allow.
    const int bands =
        IsChannelSet(source) && IsChannelSet(destination)
            ? kChannelCopyBands
            : std::min(kEqSets[size_t(source)].copyBands, kEqSets[size_t(destination)].copyBands);
    auto& block = session.device.eqBlock;
    // Source and destination may be the same set, and then the ranges overlap, which memcpy does
    // not permit.
    std::memmove(&block[size_t(eq_record_offset(destination, 0))],
                 &block[size_t(eq_record_offset(source, 0))], size_t(bands) * kBandRecordSize);
    resend_eq(session, destination);
    return true;
}

}  // namespace dsptune
