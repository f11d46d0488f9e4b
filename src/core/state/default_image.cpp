/*
 * Builds the 3518 factory bytes of the parameter image from tables: EQ bands first, then the room
 * geometry, then the DSP records from byte 1422. MakeFactoryImage runs on first use and its result
 * is kept for the rest of the run. BuildDefaultImage copies that image to the caller, and
 * DefaultRecordLayout walks the same image for its records. The order of the record table
 * therefore fixes both the factory bytes and the offsets at which DecodeImage finds each word.
 */
#include "core/state/default_image.h"

#include <algorithm>
#include <vector>

#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/room_model.h"

namespace dsptune {

namespace {

// ---- EQ sets: raw band records (gain 150 = 0 dB, Q x 1000) ----

constexpr uint16_t kFlatGain = 150;
// Scaled by 1000, so 1414 is a Q of 1.414 and 707 is 0.707, at which a second-order pass filter
// has no peak at its corner.
constexpr uint16_t kQ1414 = 1414;
constexpr uint16_t kQ0707 = 707;

// Frequency comes first so that {16000} alone gives a flat peaking band. The order in the image
// differs, see PutBand.
struct RawBand {
    uint16_t freq;
    uint16_t gain = kFlatGain;
    uint16_t q = kQ1414;
    uint8_t code = kFilterPeq;
};

// Seven bytes per band: gain in 0..1, frequency in 2..3, Q in 4..5, filter code in 6.
void PutBand(Image& image, int set, int band, const RawBand& raw) {
    uint8_t* out = &image[size_t(eq_record_offset(set, band))];
    PutU16(out, raw.gain);
    PutU16(out + 2, raw.freq);
    PutU16(out + 4, raw.q);
    out[6] = raw.code;
}

// Fills consecutive bands from firstBand, one per frequency; gain, Q and code keep the RawBand
// defaults.
void PutPeakingBands(Image& image, int set, int firstBand, std::span<const uint16_t> frequencies) {
    for (size_t i = 0; i < frequencies.size(); ++i) PutBand(image, set, firstBand + int(i), {frequencies[i]});
}

constexpr uint16_t kMicFrequencies[] = {25,  40,   63,   100,  160,  250,   400,  630,
                                        998, 1600, 2500, 4000, 6300, 10000, 16000};
constexpr uint16_t kMusicFrequencies[] = {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};
// Six entries take bands 0..5 and leave band 6 to the low-pass.
constexpr uint16_t kEchoAFrequencies[] = {61, 125, 250, 500, 1000, 2300};
constexpr uint16_t kEffectPeakingFrequencies[] = {160, 250, 500, 1000, 2300};

// Writes every band of the 16 sets: 194 records of 7 bytes fill the 1358 bytes of the EQ sets. A
// band left out here would stay all zero, which is not flat, since flat is gain 150.
void PutEqDefaults(Image& image) {
    PutPeakingBands(image, 0, 0, kMicFrequencies);
    PutPeakingBands(image, 1, 0, kMicFrequencies);

    PutPeakingBands(image, 2, 0, kEchoAFrequencies);
    PutBand(image, 2, 6, {5000, kFlatGain, kQ0707, kFilterLowPass});
    // Echo B, reverb A, reverb B: a high-pass, five peaking bands and a high shelf.
    struct EffectEdges {
        int set;
        uint16_t highPass, shelf, shelfGain;
    };
    // Shelf gains are relative to 150: 180 raises the highs of set 3, while 90 and 120 lower those
    // of sets 4 and 5.
    for (const EffectEdges& e :
         {EffectEdges{3, 200, 5000, 180}, EffectEdges{4, 120, 5000, 90}, EffectEdges{5, 100, 3000, 120}}) {
        PutBand(image, e.set, 0, {e.highPass, kFlatGain, kQ0707, kFilterHighPass});
        PutPeakingBands(image, e.set, 1, kEffectPeakingFrequencies);
        PutBand(image, e.set, 6, {e.shelf, e.shelfGain, kQ0707, kFilterHighShelf});
    }

    PutPeakingBands(image, 6, 0, kMusicFrequencies);
    PutBand(image, 6, 10, {100, kFlatGain, kQ0707, kFilterLowPass});  // music bass enhancement low-pass

    for (int set = kFirstChannelSet; set <= kLastChannelSet; ++set) {
        PutPeakingBands(image, set, 0, kMusicFrequencies);
        // Bands 10..12 follow the ten music bands 0..9 and start flat at 16 kHz.
        for (int band = 10; band <= 12; ++band) PutBand(image, set, band, {16000});
        PutBand(image, set, 13, {500, kFlatGain, kQ0707});  // delay split filters, flat
        PutBand(image, set, 14, {1000, kFlatGain, kQ0707});
    }
    // CH6 (the subwoofer) crosses over at 100 Hz.
    constexpr int kSubSet = kFirstChannelSet + 5;
    constexpr uint8_t kSubCodes[] = {18, 20, kFilterPeq, kFilterPeq};
    // Must follow the loop above, because it overwrites bands 9..12 of that set. Band 9 thereby
    // loses its 16 kHz peaking default.
    for (int i = 0; i < 4; ++i) PutBand(image, kSubSet, 9 + i, {100, kFlatGain, kQ0707, kSubCodes[i]});

    // The record output has five bands, 31 to 500 Hz.
    PutPeakingBands(image, kRecordEqSet, 0, std::span(kMusicFrequencies).first(5));
}

// ---- DSP records ----

// One record per address first..last, each with the same default words.
struct RecordDefaults {
    uint8_t module;
    // Both ends are included: first 4 and last 7 give four records.
    uint8_t first, last;
    // The number of words is stored in a single byte of the record header.
    std::vector<uint32_t> words;
};

// Records mix floats and integers in 32-bit words, so a float goes in by its bits: F(1) is
// 0x3F800000, whereas a plain 1 is 0x00000001.
uint32_t F(float value) {
    return FloatBits(value);
}

// Seven words, the first two integers and the rest floats. DecodeImage reads this shape at address
// 27 of each output channel, and at module 13 address 10.
std::vector<uint32_t> CompressorDefault() {
    return {0, 0, F(0.96666664f), F(20), F(0.05f), F(0.020617843f), F(0.00020831823f)};
}

std::vector<uint32_t> LevelPairDefault(float word2, float word3) {
    return {F(1), F(1), F(word2), F(word3), F(1), F(1)};
}

// Address 16 of the output channels CH1..CH8 (modules 5..12).
constexpr uint32_t kOutputAddress16[] = {1, 0, 7, 6, 5, 4, 3, 2};

// Lists the records in image order. Moving, adding or resizing an entry shifts every later offset:
// the pitch word at module 4 address 21 ends at byte 2003 because of what precedes it. Its default
// 5 decodes to pitch 0. The rate word 0.00065449846 is 2 pi 5 / 48000, a shift of 5 Hz.
std::vector<RecordDefaults> FactoryRecords() {
    const uint32_t kOne = F(1);
    std::vector<RecordDefaults> records{
        // microphone channels
        {1, 4, 7, {kOne}},
        {1, 8, 11, {F(0.002f)}},
        {1, 12, 13, {0}},
        {1, 14, 14, {F(0.5f)}},
        {1, 15, 15, {kOne}},
        {1, 16, 16, {F(0.5f)}},
        {1, 17, 17, {kOne}},
        {1, 33, 33, {0}},
        {1, 34, 37, {kOne}},
        {1, 38, 38, {F(0.00065449846f)}},
        {1, 39, 39, {1200}},
        {1, 40, 40, {0}},
        {1, 41, 42, {kOne}},
        {1, 43, 43, {1}},
        {1, 44, 44, LevelPairDefault(kMicBassPairWord2, kMicBassPairWord3)},
        {1, 60, 64, {0}},
        {1, 65, 65, {F(0.00065449846f)}},
        {1, 66, 66, {1200}},
        {1, 67, 67, {0}},
        {1, 68, 69, {kOne}},
        {1, 70, 70, {1}},
        {1, 71, 71, LevelPairDefault(kMicBassPairWord2, kMicBassPairWord3)},
        // echo
        {2, 7, 8, {0}},
        {2, 9, 9, {F(0.65f)}},
        {2, 10, 10, {96}},
        {2, 11, 11, {11856}},
        {2, 12, 12, {F(0.88f)}},
        {2, 13, 13, {F(0.5f)}},
        {2, 21, 22, {0}},
        {2, 23, 23, {F(0.65f)}},
        {2, 24, 24, {96}},
        {2, 25, 25, {11856}},
        {2, 26, 26, {F(0.88f)}},
        {2, 27, 27, {F(0.5f)}},
        {2, 28, 28, {F(0.8f)}},
        {2, 29, 29, {kOne}},
        // reverb
        {3, 7, 7, {0}},
        {3, 8, 8, {F(0.12f)}},
        {3, 9, 9, {96}},
        {3, 10, 11, {F(0.56f)}},
        {3, 19, 19, {0}},
        {3, 20, 20, {F(0.12f)}},
        {3, 21, 21, {96}},
        {3, 22, 23, {F(0.56f)}},
        {3, 24, 24, {F(0.5f)}},
        {3, 25, 25, {kOne}},
        // music input
        {4, 11, 11, {0}},
        {4, 12, 12, {F(0.16f)}},
        {4, 13, 13, {kOne}},
        {4, 14, 14, {0, 0, F(0.75f), F(20), F(0.05f), F(0.00034716196f), F(0.00003472162f)}},
        {4, 15, 15, {1}},
        {4, 16, 16, {0}},
        {4, 17, 17, {F(-25)}},
        {4, 21, 21, {5}},
        {4, 22, 22, {0}},
        {4, 23, 23, {11}},
        {4, 24, 37, {kOne}},
        {4, 39, 40, {0}},
    };
    // Modules 5..12 come between the music input and the record output, 15 records each. Address
    // 17 holds [1.0, 0], which decodes as a delay of the whole channel.
    for (uint8_t channel = 0; channel < 8; ++channel) {
        const uint8_t m = uint8_t(5 + channel);
        records.insert(records.end(), {
                                          {m, 15, 15, {0}},
                                          {m, 16, 16, {kOutputAddress16[channel]}},
                                          {m, 17, 17, {kOne, 0}},
                                          {m, 18, 18, {96}},
                                          {m, 19, 19, {1}},
                                          {m, 20, 26, {kOne}},
                                          {m, 27, 27, CompressorDefault()},
                                          {m, 28, 28, {1}},
                                          {m, 29, 29, LevelPairDefault(kChannelPairWord2, kChannelPairWord3)},
                                      });
    }
    records.insert(records.end(), {
                                      // record output
                                      {13, 5, 5, {0}},
                                      {13, 6, 9, {kOne}},
                                      {13, 10, 10, CompressorDefault()},
                                      {13, 11, 11, {1}},
                                      {13, 12, 12, {kOne}},
                                      // microphone exciter
                                      {14, 0, 0, {F(200)}},
                                      {14, 1, 1, {F(3)}},
                                      {14, 2, 2, {F(1500)}},
                                      {14, 3, 3, {F(3)}},
                                      {14, 4, 4, {F(3200)}},
                                      {14, 5, 5, {F(5)}},
                                      {14, 6, 6, {F(0.36f)}},
                                      {14, 7, 9, {kOne}},
                                      {14, 10, 10, {0}},
                                      {14, 11, 11, {1}},
                                  });
    return records;
}

// Writes each record as module, address and word count, then 4 bytes per word. Nothing checks the
// end of the image, so the table must fit: 232 headers of 3 bytes and 350 words make 2096 bytes,
// and 1422 + 2096 = 3518.
void PutDspDefaults(Image& image) {
    size_t offset = kDspRecordsOffset;
    for (const RecordDefaults& r : FactoryRecords()) {
        for (int address = r.first; address <= r.last; ++address) {
            image[offset] = r.module;
            image[offset + 1] = uint8_t(address);
            image[offset + 2] = uint8_t(r.words.size());
            offset += 3;
            for (uint32_t word : r.words) {
                PutU32(&image[offset], word);
                offset += 4;
            }
        }
    }
}

Image MakeFactoryImage() {
    // Zeroed first, since the room levels at 1358..1389 and the microphone bass level at 1410 are
    // not written below and start at 0.0.
    Image image{};
    PutEqDefaults(image);
    std::copy(kDefaultRoomGeometry.begin(), kDefaultRoomGeometry.end(), &image[kRoomGeometryOffset]);
    PutDspDefaults(image);
    return image;
}

// Made once: every session starts from it, and the record layout is walked in it.
const Image& FactoryImage() {
    static const Image image = MakeFactoryImage();
    return image;
}

}  // namespace

void BuildDefaultImage(Image& image) {
    image = FactoryImage();
}

std::span<const DspRecordRef> DefaultRecordLayout() {
    // Calls FactoryImage itself, so the image exists before the walk whichever function is used
    // first. The returned span stays valid because the vector is static.
    static const std::vector<DspRecordRef> layout = WalkDspRecords(FactoryImage());
    return layout;
}

}  // namespace dsptune
