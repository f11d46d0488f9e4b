/*
 * Checks that an EQ band survives the trip between editor values and its 7-byte record, and that
 * each record has the right place in the EQ block. The encoder writes gain, frequency and Q as
 * big-endian 16-bit numbers, then the filter code; the decoder returns single floats. The sweeps
 * decode raw values and encode them again, so they fail if rounding moves a value by one step. The
 * offset tests treat the sets' slots as one contiguous array.
 */
#include "core/dsp/band_record.h"

#include <gtest/gtest.h>

#include "core/dsp/eq_sets.h"
#include "core/link/codec.h"

namespace dsptune {
namespace {

struct RecordCase {
    double gainDb, freqHz, q;
    uint16_t gainRaw, freqRaw, qRaw;
};

TEST(BandRecord, EncodesFieldsBigEndian) {
    // Gain is stored in tenths of a dB above -15 dB, so -0.1 gives 150 - 1 = 149 and 15 gives 300.
    // Q is stored in thousandths. Frequency loses its fraction: 999.9 becomes 999.
    const RecordCase cases[] = {
        {-0.1, 1000, 1.41, 149, 1000, 1410}, {0, 20, 0.707, 150, 20, 707},
        {15, 20000, 30, 300, 20000, 30000},  {-15, 999.9, 0.1, 0, 999, 100},
        {3.04, 100, 2, 180, 100, 2000},      {-3.06, 50, 1.414, 119, 50, 1414},
        {0, 100, 0.251, 150, 100, 251},      {0, 100, 8.03, 150, 100, 8030},
    };
    for (const RecordCase& c : cases) {
        const BandRecordBytes bytes = encode_band_record(c.gainDb, c.freqHz, c.q, 5);
        EXPECT_EQ(GetU16(&bytes[0]), c.gainRaw) << c.gainDb;
        EXPECT_EQ(GetU16(&bytes[2]), c.freqRaw) << c.freqHz;
        EXPECT_EQ(GetU16(&bytes[4]), c.qRaw) << c.q;
        EXPECT_EQ(bytes[6], 5);
    }
    EXPECT_EQ(encode_band_record(-0.1, 1000, 1.41, 1),
              (BandRecordBytes{0x00, 0x95, 0x03, 0xE8, 0x05, 0x82, 0x01}));
}

TEST(BandRecord, DecodesToTheEditorValues) {
    const EqBandRecord band = decode_band_record(encode_band_record(-0.1, 1000, 1.41, 2));
    EXPECT_FLOAT_EQ(band.gainDb, -0.1f);
    EXPECT_FLOAT_EQ(band.freqHz, 1000.0f);
    EXPECT_FLOAT_EQ(band.q, 1.41f);
    EXPECT_EQ(band.code, 2);
}

// resend_eq sends decoded records again; every value in the editors' ranges must come back unchanged.
TEST(BandRecord, DecodeThenEncodeKeepsEveryRawValue) {
    for (int raw = 0; raw <= 300; ++raw) {
        BandRecordBytes bytes{};
        PutU16(&bytes[0], uint16_t(raw));
        // The encoded record is a temporary that lives until the end of this expression, so it may
        // be read through its address here but not kept.
        EXPECT_EQ(GetU16(&encode_band_record(decode_band_record(bytes))[0]), raw);
    }
    for (int raw = 100; raw <= 30000; ++raw) {
        BandRecordBytes bytes{};
        PutU16(&bytes[4], uint16_t(raw));
        EXPECT_EQ(GetU16(&encode_band_record(decode_band_record(bytes))[4]), raw);
    }
}

// A Q typed to the thousandth is stored as that many thousandths, whatever its nearest single is.
TEST(BandRecord, EveryQInThousandthsKeepsItsValue) {
    for (int raw = 100; raw <= 30000; ++raw)
        ASSERT_EQ(GetU16(&encode_band_record(0, 1000, raw / 1000.0, 1)[4]), raw) << raw / 1000.0;
}

TEST(EqRecordOffset, KnownOffsets) {
    // An offset is the slot number times 7: set 1 follows 15 slots and starts at 105. Set 16 is
    // past the last set and gets set 0's offset, 3 * 7 = 21, so the result alone does not reveal a
    // bad set.
    const struct {
        int set, band, offset;
    } cases[] = {{0, 14, 98},    {1, 0, 105},   {6, 10, 476}, {7, 0, 483},
                 {14, 14, 1316}, {15, 4, 1351}, {16, 3, 21}};
    for (const auto& c : cases)
        EXPECT_EQ(eq_record_offset(c.set, c.band), c.offset) << c.set << "/" << c.band;
}

// The sets' slots tile bytes 0..1357 with 194 records, no gap and no overlap.
TEST(EqRecordOffset, SlotsTileTheEqSets) {
    int expected = 0, records = 0;
    for (int set = 0; set < kEqSetCount; ++set) {
        for (int band = 0; band < kEqSets[size_t(set)].slotCount; ++band, ++records) {
            EXPECT_EQ(eq_record_offset(set, band), expected) << set << "/" << band;
            expected += int(kBandRecordSize);
        }
    }
    EXPECT_EQ(records, 194);
    EXPECT_EQ(expected - 1, 1357);
}

}  // namespace
}  // namespace dsptune
