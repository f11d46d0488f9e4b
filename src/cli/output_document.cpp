/*
 * Builds the parts of a document that describe the outputs and the features as Node trees, reading
 * the session through const references. The values come from the shadows by module and address,
 * from the EQ block, from the session's working values and from reader functions such as
 * MixLevelOf. Small helpers turn each raw value into its printed form, and the four public
 * functions assemble these under keys that name the unit where there is one. Those functions share
 * no state beyond the session and can be called in any order.
 */
#include "cli/output_document.h"

#include <string>

#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/output/channel_delay.h"
#include "core/output/channel_eq.h"
#include "core/output/channel_links.h"
#include "core/output/channel_settings.h"
#include "core/output/compressor.h"
#include "core/output/output_channel.h"
#include "core/output/room.h"
#include "core/state/session.h"

namespace dsptune::cli {
namespace {

Node OnOff(bool on) {
    return Node::Text(on ? "on" : "off");
}

// Views one record of the EQ block in place and decodes it. The set and band are not checked here,
// so a caller must pass a pair that lies within the block.
EqBandRecord Band(const Session& session, int set, int band) {
    return decode_band_record(std::span<const uint8_t, kBandRecordSize>(
        &session.device.eqBlock[size_t(eq_record_offset(set, band))], kBandRecordSize));
}

double Shadow(const Session& session, uint8_t module, uint8_t address) {
    return session.shadows.Get(module, address);
}

// The cast drops any fraction toward zero, so 49.9 is shown as 49.
Node Percent(double value) {
    return Node::Integer((long long)value);
}

// A value outside the table is printed as its number, such as "role 12", instead of indexing past
// the end of kRoleNames.
Node Role(int role) {
    if (role < 0 || role >= kRoleCount) return Node::Text("role " + std::to_string(role));
    return Node::Text(kRoleNames[size_t(role)].shortName);
}

// Works for the record output too: RecordOutput passes kRecordOutput and puts the result under
// "sends".
Node MixLevels(const Session& session, int channel) {
    return Node::Object()
        .Add("direct %", Percent(MixLevelOf(session, channel, MixLevel::kDirect)))
        .Add("reverb %", Percent(MixLevelOf(session, channel, MixLevel::kReverb)))
        .Add("echo %", Percent(MixLevelOf(session, channel, MixLevel::kEcho)))
        .Add("music %", Percent(MixLevelOf(session, channel, MixLevel::kMusic)));
}

// The type indexes kTypes only when the shape matched. A family is named only for types 2 and 3,
// LP and HP; the others show "none". The frequency comes straight from the master band's record,
// so it is given even for unmatched codes.
Node Crossover(const Session& session, int channel) {
    static const char* const kTypes[] = {"OFF", "PEQ", "LP", "HP", "LS", "HS"};
    const CrossoverShape shape = ChannelCrossoverOf(session, channel);
    const bool family = shape.matched && (shape.type == 2 || shape.type == 3);
    return Node::Object()
        .Add("type", Node::Text(shape.matched ? kTypes[shape.type] : "unmatched codes"))
        .Add("family", Node::Text(family ? kCrossoverFamilies[size_t(shape.family)].name : "none"))
        .Add("Hz", Node::Number("%.0f", Band(session, ChannelEqSet(channel), kCompositeMaster).freqHz));
}

// The row is read once, so the index and the two frequencies shown describe the same row. The mode
// comes from the working values, the switch and the time from their reader functions.
Node Delay(const Session& session, int channel) {
    const int row = CurrentSplitRow(session, channel);
    return Node::Object()
        .Add("switch", OnOff(DelayOn(session, channel)))
        .Add("ms", Node::Number("%.4f", DelayTimeOf(session, channel)))
        .Add("mode", Node::Text(session.working.wholeChannelDelay[size_t(channel)] ? "whole" : "high"))
        .Add("split row", Node::Integer(row))
        .Add("split Hz",
             Node::Text(std::to_string(SplitLowHz(row)) + "/" + std::to_string(SplitHighHz(row))));
}

}  // namespace

// Channels are counted from 0 inside and named from 1, so index 0 is "CH1". Most values go by the
// channel index; the placement volume is read from the shadows and needs the channel's module
// instead.
Node OutputChannels(const Session& session) {
    Node channels = Node::Array();
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        const uint8_t module = OutputModule(ch);
        channels.Push(
            Node::Object()
                .Add("channel", Node::Text("CH" + std::to_string(ch + 1)))
                .Add("role", Role(ChannelRoleOf(session, ch)))
                .Add("mute", OnOff(ChannelMuted(session, ch)))
                .Add("polarity", Node::Text(ChannelInverted(session, ch) ? "inverted" : "normal"))
                .Add("EQ bypass", OnOff(EqBypassed(session, ch)))
                .Add("levels", MixLevels(session, ch))
                .Add("placement %", Percent(Shadow(session, module, output_address::kPlacementVolume)))
                .Add("compressor", OnOff(CompressorOn(session, ch)))
                .Add("delay", Delay(session, ch))
                .Add("crossover", Crossover(session, ch)));
    }
    return channels;
}

// Uses the channel readers with kRecordOutput as the channel, while the level has its own module
// and address. The parts that only channels have, such as role, delay and crossover, are left out.
Node RecordOutput(const Session& session) {
    return Node::Object()
        .Add("EQ bypass", OnOff(EqBypassed(session, kRecordOutput)))
        .Add("sends", MixLevels(session, kRecordOutput))
        .Add("level %", Percent(Shadow(session, kRecordModule, record_address::kLevel)))
        .Add("compressor", OnOff(CompressorOn(session, kRecordOutput)));
}

// The levels are keyed by channel and printed with an explicit sign, so 1.5 appears as "+1.500".
Node Placement(const Session& session) {
    static const char* const kLevelNames[kOutputChannelCount] = {"CH1 dB", "CH2 dB", "CH3 dB", "CH4 dB",
                                                                 "CH5 dB", "CH6 dB", "CH7 dB", "CH8 dB"};
    Node levels = Node::Object();
    for (int ch = 0; ch < kOutputChannelCount; ++ch)
        levels.Add(kLevelNames[ch], Node::Number("%+.3f", RoomLevelOf(session, ch)));
    // One byte of the EQ block holds the role being located. kNoRole is tested before Role is
    // called, so that it reads "none" and not as a role.
    const int locate = session.device.eqBlock[kLocateByteOffset];
    return Node::Object()
        .Add("room levels", std::move(levels))
        .Add("locate", locate == kNoRole ? Node::Text("none") : Role(locate));
}

// Switches are read from the shadows, while the mic bass level and the music level control's
// numbers come from the working values.
Node Features(const Session& session) {
    const WorkingValues& w = session.working;
    const CompressorSettings& music = w.musicLevel;
    const auto flag = [&](uint8_t module, uint8_t address) { return Shadow(session, module, address) != 0; };
    // These switches are stored the other way round: 0 is shown as "on" and any other value as
    // "off". The mic bass and the music level control use this form; auto sub decay and the
    // exciter use flag, where nonzero is "on".
    const auto switchOn = [&](uint8_t module, uint8_t address) { return !flag(module, address); };
    // The literal pairs are module and address, except in the Band call, where 6 and 10 are an EQ
    // set and a band. Each pair must go with the matching reader, flag or switchOn, or the switch
    // shows inverted.
    return Node::Object()
        .Add("mic bass", Node::Object()
                             .Add("switch", OnOff(switchOn(1, 43)))
                             .Add("level dB", Node::Number("%.1f", w.micBassLevel)))
        .Add("music level control", Node::Object()
                                        .Add("switch", OnOff(switchOn(4, 15)))
                                        .Add("threshold dB", Node::Number("%.1f", music.threshold))
                                        .Add("ratio", Node::Number("%.2f", music.ratio))
                                        .Add("attack ms", Node::Number("%.3f", music.attack))
                                        .Add("release ms", Node::Number("%.3f", music.release)))
        .Add("music bass", Node::Object()
                               .Add("LPF Hz", Node::Number("%.0f", Band(session, 6, 10).freqHz))
                               .Add("delay ms", Node::Number("%.3f", Shadow(session, 4, 39)))
                               .Add("level %", Percent(Shadow(session, 4, 40))))
        .Add("auto sub decay",
             Node::Object().Add("switch", OnOff(flag(1, 12))).Add("sub %", Percent(Shadow(session, 1, 13))))
        .Add("exciter", Node::Object()
                            .Add("switch", OnOff(flag(14, 11)))
                            .Add("EQ", OnOff(flag(14, 10)))
                            .Add("low Hz", Node::Number("%.0f", Shadow(session, 14, 0)))
                            .Add("low dB", Node::Number("%.0f", Shadow(session, 14, 1)))
                            .Add("mid Hz", Node::Number("%.0f", Shadow(session, 14, 2)))
                            .Add("mid dB", Node::Number("%.0f", Shadow(session, 14, 3)))
                            .Add("high Hz", Node::Number("%.0f", Shadow(session, 14, 4)))
                            .Add("high dB", Node::Number("%.0f", Shadow(session, 14, 5)))
                            .Add("harmonic gain %", Percent(Shadow(session, 14, 6)))
                            .Add("harmonic order %", Percent(Shadow(session, 14, 7)))
                            .Add("harmonic mix %", Percent(Shadow(session, 14, 8)))
                            .Add("level %", Percent(Shadow(session, 14, 9))));
}

}  // namespace dsptune::cli
