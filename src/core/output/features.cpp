/*
 * Sends the settings of the Features dialog to the microphone, music and exciter modules. Most are
 * one SetParameter call each. The microphone bass level is the exception: it is kept in the EQ
 * block and also expanded into gain words and a record for two channels, in an order that depends
 * on the direction of change. The music level control keeps its settings in the working values,
 * since one slider changes one of them while the record is computed from all four.
 */
#include "core/output/features.h"

#include <array>
#include <cmath>

#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/room_model.h"
#include "core/eq/eq_send.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

constexpr uint8_t kMicModule = 1, kMusicModule = 4, kExciterModule = 14;
constexpr uint8_t kMusicLevelControl = 14, kMusicLevelSwitch = 15, kMusicBassDelay = 39, kMusicBassLevel = 40;
constexpr uint8_t kAutoSubDecay = 12, kAutoSubProportion = 13;
constexpr uint8_t kMicBassSwitchA = 43, kMicBassSwitchB = 70;
constexpr uint8_t kExciterEq = 10, kExciterOn = 11;
constexpr int kMusicEqSet = 6, kMusicBassBand = 10;
constexpr double kMusicBassQ = 0.707;

// The microphone bass words of one channel: 1/c, c and the level pair record.
struct MicBassAddresses {
    uint8_t inverse, gain, record;
};
// The two microphone channels have the same layout, 27 addresses apart.
constexpr MicBassAddresses kMicA{41, 42, 44}, kMicB{68, 69, 71};

}  // namespace

// The level is stored and sent as a float in the EQ block before the derived words go to both
// channels. The previously written level decides their order, so it is updated last.
void WriteMicBassLevel(Session& session, float levelDb) {
    session.working.micBassLevel = levelDb;
    PutFloat(&session.device.eqBlock[kMicBassLevelOffset], levelDb);
    // The offset travels as high and low byte: 1410 is sent as 5 and 130, since 5 * 256 + 130 =
    // 1410.
    WriteBlock(session.transport(), op::kEqBlockWrite, uint8_t(kMicBassLevelOffset >> 8),
               uint8_t(kMicBassLevelOffset), 4, &session.device.eqBlock[kMicBassLevelOffset]);

    const auto record = LevelPairRecord(levelDb, kMicBassPairWord2, kMicBassPairWord3);
    // The two words are reciprocal: -6 dB gives c of about 0.501 and an inverse of about 1.995.
    const float c = float(std::pow(10.0, double(levelDb) / 20));
    const uint32_t gain = FloatBits(c), inverse = FloatBits(1.0f / c);
    const auto writeWord = [&](uint8_t address, const uint32_t& word) {
        WriteDspBlock(session, kMicModule, address, &word, 1);
    };
    const auto writeRecord = [&](uint8_t address) {
        WriteDspBlock(session, kMicModule, address, record.data(), record.size());
    };

    // The six writes must arrive in this order: no queued write may replace another.
    const bool coalescing = session.link.coalesceWrites.exchange(false);
    // A higher level means a larger gain and a smaller inverse, so the word that shrinks goes
    // first and their product does not exceed 1 between writes. Going from -12 to -6 dB, the
    // inverse first drops from 3.98 to 2.00 while the gain is still 0.25, a product of 0.5; the
    // other order would pass through 0.50 * 3.98, about 2.
    if (levelDb > session.working.previousMicBassLevel) {
        for (const MicBassAddresses& mic : {kMicB, kMicA}) {
            writeWord(mic.inverse, inverse);
            writeRecord(mic.record);
            writeWord(mic.gain, gain);
        }
    } else {
        // An unchanged level also comes here. The gain now shrinks, so it is written before the
        // inverse grows.
        for (const MicBassAddresses& mic : {kMicB, kMicA}) {
            writeRecord(mic.record);
            writeWord(mic.gain, gain);
            writeWord(mic.inverse, inverse);
        }
    }
    session.link.coalesceWrites = coalescing;
    // Kept apart from micBassLevel, which already holds the new level when the direction is
    // tested.
    session.working.previousMicBassLevel = levelDb;
}

void WriteMicBassSwitch(Session& session, bool on) {
    SetParameter(session, kMicModule, kMicBassSwitchA, on ? 0 : 1);
    SetParameter(session, kMicModule, kMicBassSwitchB, on ? 0 : 1);
}

void WriteMusicLevelControl(Session& session, const CompressorSettings& settings) {
    session.working.musicLevel = settings;
    const auto words = EncodeCompressorRecord(settings);
    WriteDspBlock(session, kMusicModule, kMusicLevelControl, words.data(), words.size());
}

// Starts from a copy of the working settings so that the other three stay in the record.
// WriteMusicLevelControl then stores the result, which makes it the base for the next slider move.
void WriteMusicLevelSetting(Session& session, MusicLevelSetting setting, int position) {
    CompressorSettings settings = session.working.musicLevel;
    switch (setting) {
        case MusicLevelSetting::kThreshold:
            settings.threshold = float(position);
            break;
        case MusicLevelSetting::kRatio:
            // The slider counts tenths, so position 45 is a ratio of 4.5.
            settings.ratio = float(position) / 10;
            break;
        case MusicLevelSetting::kAttack:
            settings.attack = float(position);
            break;
        case MusicLevelSetting::kRelease:
            settings.release = float(position);
            break;
    }
    // Both times are cut on every call, not just the one being set: a stored attack of 12.7 ms
    // becomes 12 even when the ratio slider moves.
    settings.attack = std::trunc(settings.attack);
    settings.release = std::trunc(settings.release);
    WriteMusicLevelControl(session, settings);
}

void WriteMusicLevelSwitch(Session& session, bool on) {
    SetParameter(session, kMusicModule, kMusicLevelSwitch, on ? 0 : 1);
}

void WriteMusicBassFilter(Session& session, int freqHz) {
    send_band(session, kMusicEqSet, kMusicBassBand, kFilterLowPass, freqHz, 0.0, kMusicBassQ);
}

// Decoded from the EQ block, as there is no separate working value for this frequency.
float MusicBassFrequency(const Session& session) {
    const size_t offset = size_t(eq_record_offset(kMusicEqSet, kMusicBassBand));
    return decode_band_record(
               std::span<const uint8_t, kBandRecordSize>(&session.device.eqBlock[offset], kBandRecordSize))
        .freqHz;
}

void WriteMusicBassDelay(Session& session, double ms) {
    SetParameter(session, kMusicModule, kMusicBassDelay, ms);
}

void WriteMusicBassLevel(Session& session, int percent) {
    SetParameter(session, kMusicModule, kMusicBassLevel, percent);
}

// Here 1 means on, the reverse of the bass and music level switches above; the two exciter
// switches below also use 1 for on.
void WriteAutoSubDecay(Session& session, bool on) {
    SetParameter(session, kMicModule, kAutoSubDecay, on ? 1 : 0);
}

void WriteAutoSubProportion(Session& session, int percent) {
    SetParameter(session, kMicModule, kAutoSubProportion, percent);
}

// Frequency and gain alternate by band, so this depends on the order of ExciterBand: kMid is 1 and
// has its frequency at address 2 and its gain at 3.
void WriteExciterFrequency(Session& session, ExciterBand band, float hz) {
    SetParameter(session, kExciterModule, uint8_t(2 * int(band)), hz);
}

void WriteExciterGain(Session& session, ExciterBand band, float db) {
    SetParameter(session, kExciterModule, uint8_t(2 * int(band) + 1), db);
}

// The mix values follow the six band addresses in enum order, so kTotalLevel, value 3, lands on
// address 9.
void WriteExciterMix(Session& session, ExciterMix mix, int percent) {
    SetParameter(session, kExciterModule, uint8_t(6 + int(mix)), percent);
}

void WriteExciterEq(Session& session, bool on) {
    SetParameter(session, kExciterModule, kExciterEq, on ? 1 : 0);
}

void WriteExciter(Session& session, bool on) {
    SetParameter(session, kExciterModule, kExciterOn, on ? 1 : 0);
}

}  // namespace dsptune
