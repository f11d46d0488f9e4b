/*
 * Resets a channel's EQ and reads or writes its crossover, turning the channel into its EQ set and
 * leaving the band writes to the EQ senders. The stored role decides the kind of reset, so a new
 * role has to be written before ResetChannelEq is called.
 */
#include "core/output/channel_eq.h"

#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/eq/eq_send.h"
#include "core/output/channel_links.h"
#include "core/output/output_channel.h"
#include "core/state/session.h"

namespace dsptune {

void ResetChannelEq(Session& session, int channel) {
    if (!IsOutputChannel(channel)) return;
    if (ChannelRoleOf(session, channel) == kRoleSub)
        reset_eq_sub(session, ChannelEqSet(channel));
    else
        reset_eq(session, ChannelEqSet(channel));
}

bool WriteCrossover(Session& session, int channel, int family, bool highPass, int freqHz) {
    if (!IsOutputChannel(channel) || family < 0 || family >= kCrossoverFamilyCount) return false;
    const CrossoverFamily& f = kCrossoverFamilies[size_t(family)];
    const CrossoverCodes& codes = highPass ? f.highPass : f.lowPass;
    const int set = ChannelEqSet(channel);
    // The bound is inclusive because the master comes before the linked sections: section 0 is
    // band 9 and takes codes[0], section 3 is band 12 and takes codes[3].
    for (int section = 0; section <= kCompositeSections; ++section) {
        const int band = kCompositeMaster + section;
        const auto* record = &session.device.eqBlock[size_t(eq_record_offset(set, band))];
        // send_band takes a complete band, so the Q to be kept is decoded from the section's
        // stored record first.
        const float q =
            decode_band_record(std::span<const uint8_t, kBandRecordSize>(record, kBandRecordSize)).q;
        send_band(session, set, band, codes[size_t(section)], freqHz, 0.0, q);
    }
    return true;
}

CrossoverShape ChannelCrossoverOf(const Session& session, int channel) {
    return ChannelCrossover(session.device.eqBlock, ChannelEqSet(channel));
}

}  // namespace dsptune
