/*
 * Turns each setting into a module, an address and a raw value for SetParameter, and reads it back
 * from the shadows. The output channels and the record output lay out their modules differently,
 * so settings that both have pick their address by channel. The writers ignore a channel that
 * lacks the setting; the readers do not check, so their callers must pass a fitting index.
 */
#include "core/output/channel_settings.h"

#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

uint8_t MixAddress(int channel, MixLevel level) {
    const uint8_t first =
        channel == kRecordOutput ? record_address::kDirectLevel : output_address::kDirectLevel;
    // Relies on MixLevel following address order: kMusic is 3, giving 20 + 3 = 23 for an output
    // channel and 6 + 3 = 9 for the record output.
    return uint8_t(first + int(level));
}

uint8_t EqBypassAddress(int channel) {
    return channel == kRecordOutput ? record_address::kEqBypass : output_address::kEqBypass;
}

// Guards the settings that exist on output channels alone. Index 8 must not pass, since
// OutputModule would turn it into module 13, which has its own address layout.
void SetChannelParameter(Session& session, int channel, uint8_t address, double value) {
    if (IsOutputChannel(channel)) SetParameter(session, OutputModule(channel), address, value);
}

}  // namespace

void WriteRole(Session& session, int channel, int role) {
    SetChannelParameter(session, channel, output_address::kRole, role);
}

void WriteMute(Session& session, int channel, bool muted) {
    SetChannelParameter(session, channel, output_address::kMuteGain, muted ? 0 : 100);
}

void WritePolarity(Session& session, int channel, bool inverted) {
    SetChannelParameter(session, channel, output_address::kPolarity, inverted ? -100 : 100);
}

void WritePlacementVolume(Session& session, int channel, int percent) {
    SetChannelParameter(session, channel, output_address::kPlacementVolume, percent);
}

void WriteMixLevel(Session& session, int channel, MixLevel level, int percent) {
    if (IsOutputOrRecord(channel))
        SetParameter(session, OutputModule(channel), MixAddress(channel, level), percent);
}

void WriteEqBypass(Session& session, int channel, bool bypassed) {
    if (IsOutputOrRecord(channel))
        SetParameter(session, OutputModule(channel), EqBypassAddress(channel), bypassed ? 1 : 0);
}

void WriteRecordLevel(Session& session, int percent) {
    SetParameter(session, kRecordModule, record_address::kLevel, percent);
}

bool ChannelMuted(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), output_address::kMuteGain) == 0;
}

// Tests the sign rather than the exact value -100, so any negative gain shows as inverted.
bool ChannelInverted(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), output_address::kPolarity) < 0;
}

bool EqBypassed(const Session& session, int channel) {
    return session.shadows.Get(OutputModule(channel), EqBypassAddress(channel)) != 0;
}

int MixLevelOf(const Session& session, int channel, MixLevel level) {
    return int(session.shadows.Get(OutputModule(channel), MixAddress(channel, level)));
}

}  // namespace dsptune
