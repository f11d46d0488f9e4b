/*
 * Checks how EQ bands are sent to the processor and mirrored in the session's EQ block. send_band
 * computes the biquad, sends its five coefficients, then sends the 7-byte record and stores the
 * same record in session.device.eqBlock. Resetting, copying and resending a set work on that block
 * and produce the same pair of reports for each band. The tests therefore compare two things: the
 * captured reports and the block. Invalid sets or bands must leave both untouched.
 */
#include "core/eq/eq_send.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/biquad.h"
#include "core/dsp/crossover_family.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/response.h"
#include "core/link/codec.h"
#include "core/link/trace.h"
#include "core/state/device_state.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

constexpr uint8_t kDspWrite = 0x09, kEqWrite = 0x85;
// A coefficient payload is a 5-byte header and five 4-byte words, 25 in all. A record payload is
// opcode, 2-byte offset, length and 7 record bytes, 11 in all.
constexpr size_t kDspPayload = 25, kEqPayload = 11;

class EqSendTest : public testing::CoreTest {
  protected:
    // The EQ-block offsets named by the opcode-0x85 payloads, in send order.
    std::vector<int> RecordOffsetsSent() const {
        std::vector<int> offsets;
        // Four bytes reach past the opcode and the big-endian offset, which is all that is read
        // here. Coefficient reports are skipped by their opcode.
        for (const Bytes& p : usb.Payloads(4))
            if (p[0] == kEqWrite) offsets.push_back(p[1] << 8 | p[2]);
        return offsets;
    }
    // Reads the session's own copy of the block, not the bytes sent, so it shows what a later
    // resend would use.
    EqBandRecord Record(int set, int band) const {
        const auto& block = session.device.eqBlock;
        return decode_band_record(std::span<const uint8_t, kBandRecordSize>(
            &block[size_t(eq_record_offset(set, band))], kBandRecordSize));
    }
    // Gives every record of the EQ sets its own stable contents: PEQ, frequency 20 + slot number.
    void MarkAllRecords() {
        for (int slot = 0; slot < 194; ++slot) {
            // Frequencies run from 20 to 213 Hz, a different one in each slot, so a record that is
            // moved or overwritten by mistake can be recognised.
            const BandRecordBytes r = encode_band_record(0, 20 + slot, 1.41, 1);
            std::copy(r.begin(), r.end(), session.device.eqBlock.begin() + slot * 7);
        }
    }
};

// A flat PEQ has b0 = 1, b1 = a1 and b2 = a2, so the words -a1, -a2, b0, b1, b2 show their order and sign.
TEST_F(EqSendTest, SendBandWritesCoefficientsThenTheRecord) {
    ASSERT_TRUE(send_band(session, kRecordEqSet, 4, 1, 1000, 0.0, 1.41));
    const auto payloads = usb.Payloads(kDspPayload);
    ASSERT_EQ(payloads.size(), 2u);

    const Bytes& dsp = payloads[0];
    // Opcode, a zero byte, module 13, address 4 and the number of words, 5.
    EXPECT_EQ(Bytes(dsp.begin(), dsp.begin() + 5), (Bytes{kDspWrite, 0x00, 13, 4, 5}));
    const float minusA1 = GetFloat(&dsp[5]), minusA2 = GetFloat(&dsp[9]);
    // With w0 = 2 pi / 48 and Q 1.41 this is about 1.983 / 1.046 = 1.895; a wrong sign or order of
    // the words would fail here.
    EXPECT_GT(minusA1, 1.8f);  // 2 cos w0 / a0 at 1 kHz
    EXPECT_EQ(GetU32(&dsp[13]), 0x3F800000u);
    EXPECT_EQ(GetFloat(&dsp[17]), -minusA1);
    EXPECT_EQ(GetFloat(&dsp[21]), -minusA2);
    EXPECT_EQ(usb.Reports()[0][1 + kDspPayload], 0);  // nothing after the five words

    // One byte more than the payload is taken to show that a zero follows it. 0x0547 is 1351, the
    // offset of band 4 in set 15.
    const Bytes eq(payloads[1].begin(), payloads[1].begin() + kEqPayload + 1);
    EXPECT_EQ(eq, (Bytes{kEqWrite, 0x05, 0x47, 7, 0x00, 0x96, 0x03, 0xE8, 0x05, 0x82, 0x01, 0x00}));
    // The stored record must equal the bytes sent, without the 4-byte header and the zero at the
    // end.
    EXPECT_EQ(Bytes(session.device.eqBlock.begin() + 1351, session.device.eqBlock.begin() + 1358),
              Bytes(eq.begin() + 4, eq.end() - 1));
}

// An OFF band is not drawn, but the processor still gets a flat section: the all-pass has b0 = a2,
// b1 = a1 and b2 = 1, whatever the stored gain.
TEST_F(EqSendTest, OffBandIsSentAsAllPassWithItsRecord) {
    ASSERT_TRUE(send_band(session, 2, 1, kFilterOff, 1000, 6.0, 0.7));
    const auto payloads = usb.Payloads(kDspPayload);
    ASSERT_EQ(payloads.size(), 2u);
    const Bytes& dsp = payloads[0];
    EXPECT_EQ(GetFloat(&dsp[13]), -GetFloat(&dsp[9]));
    EXPECT_EQ(GetFloat(&dsp[17]), -GetFloat(&dsp[5]));
    EXPECT_EQ(GetFloat(&dsp[21]), 1.0f);
    // The gain has no effect on the section sent, but it is kept in the record and so is not lost
    // while the band is off.
    EXPECT_EQ(Record(2, 1).code, kFilterOff);
    EXPECT_FLOAT_EQ(Record(2, 1).gainDb, 6.0f);
}

TEST_F(EqSendTest, CoefficientsAreSentAsSingleFloats) {
    // Mind the argument order: compute_biquad takes gain before frequency, send_band frequency
    // before gain.
    const BiquadCoefficients k = compute_biquad(4, 5.5, 180, 0.9, kDeviceSampleRate);
    send_band(session, 0, 2, 4, 180, 5.5, 0.9);
    const Bytes dsp = usb.Payloads(kDspPayload)[0];
    const double expected[] = {-k.a1, -k.a2, k.b0, k.b1, k.b2};
    // The bits are compared, so the coefficients have to be computed in double and rounded to
    // single once, at the end.
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(GetU32(&dsp[5 + 4 * i]), FloatBits(float(expected[i]))) << i;
}

// Records from a file or a processor can hold what no editor sets. The processor still gets finite
// words and the panel a finite curve, while the record keeps the values as they were.
TEST_F(EqSendTest, OutOfRangeRecordsSendFiniteWordsAndKeepTheirValues) {
    // The extreme values are what a raw field of 65535 decodes to: (65535 - 150) / 10 = 6538.5 dB,
    // and 65.535 for Q.
    const struct {
        int code, freqHz;
        double gainDb, q;
    } cases[] = {
        {kFilterChebyshevHighPass, 0, 0, 0.7},
        {kFilterChebyshevLowPass, 0, 0, 0.7},
        {kFilterLowPass, 0, 0, 0.7},
        {kFilterHighPass, 0, 0, 0.7},
        {kFilterLowPass, 24000, 0, 0.7},
        {kFilterHighPass, 24000, 0, 0.7},
        {kFilterFirstOrderHighPass, 24000, 0, 0.7},
        {8, 0, 0, 0.7},
        {kFilterPeq, 65535, 6538.5, 65.535},
        {kFilterHighShelf, 1000, 6538.5, 0},
    };
    for (const auto& c : cases) {
        usb.Clear();
        ASSERT_TRUE(send_band(session, 7, 2, c.code, c.freqHz, c.gainDb, c.q));
        const Bytes dsp = usb.Payloads(kDspPayload)[0];
        for (size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(std::isfinite(GetFloat(&dsp[5 + 4 * i])))
                << c.code << " at " << c.freqHz << ": " << i;
        EXPECT_EQ(Record(7, 2).freqHz, float(c.freqHz)) << c.code << " at " << c.freqHz;
        EXPECT_EQ(Record(7, 2).code, c.code);

        const auto curve = band_response(c.code, c.gainDb, c.freqHz, c.q);
        ASSERT_TRUE(curve.has_value());
        EXPECT_TRUE(std::all_of(curve->begin(), curve->end(), [](float db) { return std::isfinite(db); }))
            << c.code << " at " << c.freqHz;
    }
}

TEST_F(EqSendTest, BandsGoToTheirSetsModuleAndAddress) {
    // The address is not always the band number: band 3 of set 1 is at 48, band 0 of set 3 at 14.
    // Slots beyond those that reset_eq touches, such as band 10 of set 6 and band 14 of set 14,
    // can still be sent.
    const struct {
        int set, band;
        uint8_t module, address;
        int offset;
    } cases[] = {{1, 3, 1, 48, 126},  {3, 0, 2, 14, 259},  {5, 6, 3, 18, 399},
                 {6, 10, 4, 10, 476}, {9, 12, 7, 12, 777}, {14, 14, 12, 14, 1316}};
    for (const auto& c : cases) {
        usb.Clear();
        ASSERT_TRUE(send_band(session, c.set, c.band, 2, 5000, 0, 0.707));
        const auto payloads = usb.Payloads(4);
        ASSERT_EQ(payloads.size(), 2u);
        EXPECT_EQ(payloads[0][2], c.module) << c.set << "/" << c.band;
        EXPECT_EQ(payloads[0][3], c.address) << c.set << "/" << c.band;
        EXPECT_EQ(RecordOffsetsSent(), std::vector<int>{c.offset}) << c.set << "/" << c.band;
    }
}

TEST_F(EqSendTest, OutOfRangeSetsAndBandsSendAndStoreNothing) {
    std::vector<std::string> traces;
    // The sink refers to the local vector, so it has to be removed before this test returns.
    SetTraceSink([&traces](const std::string& text) { traces.push_back(text); });
    const auto before = session.device.eqBlock;
    EXPECT_FALSE(send_band(session, 16, 0, 1, 1000, 0, 1));
    EXPECT_FALSE(send_band(session, -1, 0, 1, 1000, 0, 1));
    EXPECT_FALSE(send_band(session, kRecordEqSet, 5, 1, 1000, 0, 1));  // would land on the room levels
    EXPECT_FALSE(send_band(session, 2, -1, 1, 1000, 0, 1));
    reset_eq(session, 16);
    // Sets 6 and 15 exist, but the subwoofer reset refuses them and leaves their records alone.
    reset_eq_sub(session, 6);
    reset_eq_sub(session, 15);
    resend_eq(session, 16);
    EXPECT_FALSE(copy_eq(session, 16, 0));
    EXPECT_FALSE(copy_eq(session, 0, -1));
    SetTraceSink(nullptr);
    EXPECT_TRUE(usb.Reports().empty());
    EXPECT_EQ(session.device.eqBlock, before);
    // Ten calls were refused, each with one trace.
    EXPECT_EQ(traces.size(), 10u);
}

TEST_F(EqSendTest, CopyEqCarriesTheCopyCountsAndResendsTheDestination) {
    // The shorter set usually limits the copy, as 7 bands from set 0 to set 2. Between set 6 and a
    // channel set it stops at 9, which leaves out slot 9, where reset_eq_sub puts the first
    // crossover filter. The destination is resent in full, including bands that were not copied.
    const struct {
        int source, destination, copied, destinationBands;
    } cases[] = {{0, 2, 7, 7}, {7, 8, 13, 13}, {1, 6, 10, 10}, {7, 6, 9, 10}, {6, 14, 9, 13}, {2, 15, 5, 5}};
    for (const auto& c : cases) {
        MarkAllRecords();
        usb.Clear();
        const auto before = session.device.eqBlock;
        ASSERT_TRUE(copy_eq(session, c.source, c.destination));
        const auto& block = session.device.eqBlock;
        const size_t from = size_t(eq_record_offset(c.source, 0)),
                     to = size_t(eq_record_offset(c.destination, 0));
        const size_t length = size_t(c.copied) * kBandRecordSize;
        EXPECT_TRUE(std::equal(block.begin() + to, block.begin() + to + length, before.begin() + from))
            << c.source << "->" << c.destination;
        // Nothing after the copied records, nor before them in the next check, may change. This
        // also covers the destination's own remaining bands.
        EXPECT_TRUE(std::equal(block.begin() + to + length, block.end(), before.begin() + to + length))
            << c.source << "->" << c.destination;
        EXPECT_TRUE(std::equal(block.begin(), block.begin() + to, before.begin()))
            << c.source << "->" << c.destination;

        std::vector<int> expected;
        for (int band = 0; band < c.destinationBands; ++band)
            expected.push_back(eq_record_offset(c.destination, band));
        EXPECT_EQ(RecordOffsetsSent(), expected) << c.source << "->" << c.destination;
        EXPECT_EQ(usb.Reports().size(), 2 * expected.size());
    }
}

TEST_F(EqSendTest, ResendEqSendsTheStoredBandsUnchanged) {
    MarkAllRecords();
    // Gives band 3 values other than the flat ones, before the snapshot is taken, so the resend
    // has to decode and encode a real gain and Q without loss.
    send_band(session, 4, 3, 5, 3000, -6.2, 0.251);
    const auto before = session.device.eqBlock;
    usb.Clear();
    resend_eq(session, 4);
    EXPECT_EQ(session.device.eqBlock, before);
    const auto payloads = usb.Payloads(kEqPayload);
    ASSERT_EQ(payloads.size(), 14u);
    // Reports alternate between coefficients and record, so index 7 is the record of band 3. Its
    // offset is (44 + 3) * 7 = 329.
    EXPECT_EQ(Bytes(payloads[7].begin() + 4, payloads[7].end()),
              Bytes(before.begin() + 329, before.begin() + 336));
}

TEST_F(EqSendTest, ResetEqSubMakesAButterworthLowPassAt100Hz) {
    MarkAllRecords();
    const auto before = session.device.eqBlock;
    reset_eq_sub(session, 12);
    // Bands 0 to 8 become flat PEQs, without the 125 Hz that reset_eq uses. Bands 9 to 12 form the
    // crossover, where codes 18 and 20 are the two second-order low-pass sections and the 1s leave
    // the other two flat.
    const int frequencies[] = {31, 62, 250, 500, 1000, 2000, 4000, 8000, 16000, 100, 100, 100, 100};
    const int codes[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 18, 20, 1, 1};
    for (int band = 0; band < 13; ++band) {
        const EqBandRecord r = Record(12, band);
        EXPECT_EQ(r.code, codes[band]) << band;
        EXPECT_EQ(r.freqHz, frequencies[band]) << band;
        EXPECT_FLOAT_EQ(r.gainDb, 0) << band;
        EXPECT_FLOAT_EQ(r.q, 1.41f) << band;
    }
    // Slots 13 and 14, 14 bytes together, are outside the 13 bands that are reset and must keep
    // their contents.
    const size_t splitFilters = size_t(eq_record_offset(12, 13));
    EXPECT_TRUE(std::equal(before.begin() + splitFilters, before.begin() + splitFilters + 14,
                           session.device.eqBlock.begin() + splitFilters));
    EXPECT_EQ(usb.Reports().size(), 26u);
    // The lookup has to recognise the codes just written; otherwise the reset would leave a
    // crossover that reads back as unmatched.
    const CrossoverShape shape = ChannelCrossover(session.device.eqBlock, 12);
    EXPECT_EQ(shape.family, kButterworth24Family);
    EXPECT_EQ(shape.type, 2);
    EXPECT_TRUE(shape.matched);
}

TEST_F(EqSendTest, ResetEqFlattensEveryBandOfItsTable) {
    // The length of each list is also the number of bands reset, and two reports are expected for
    // each. A channel set such as 12 has 13 bands, the last four all at 16 kHz.
    const struct {
        int set;
        std::vector<int> frequencies;
    } cases[] = {{1, {25, 40, 63, 100, 160, 250, 400, 630, 1000, 1600, 2500, 4000, 6300, 10000, 16000}},
                 {3, {50, 100, 200, 400, 800, 1600, 3200}},
                 {6, {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000}},
                 {12, {31, 62, 125, 250, 500, 1000, 2000, 4000, 8000, 16000, 16000, 16000, 16000}},
                 {15, {50, 100, 200, 400, 800}}};
    for (const auto& c : cases) {
        MarkAllRecords();
        usb.Clear();
        reset_eq(session, c.set);
        for (size_t band = 0; band < c.frequencies.size(); ++band) {
            const EqBandRecord r = Record(c.set, int(band));
            EXPECT_EQ(r.code, 1) << c.set << "/" << band;
            EXPECT_EQ(r.freqHz, c.frequencies[band]) << c.set << "/" << band;
            EXPECT_FLOAT_EQ(r.q, 1.41f) << c.set << "/" << band;
        }
        EXPECT_EQ(usb.Reports().size(), 2 * c.frequencies.size()) << c.set;
    }
    EXPECT_EQ(Record(6, 10).freqHz, 20 + 68) << "the music max-bass slot keeps its record";
}

}  // namespace
}  // namespace dsptune
