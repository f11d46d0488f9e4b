/*
 * Checks the encoding of parameter values into 32-bit words in both directions, then how
 * SetParameter and WriteDspBlock use such words. The plain tests compare exact bit patterns and
 * run whole ranges through encode and decode. The fixture tests work on a session with a captured
 * link and compare the shadow value, the image bytes and the reports sent. SetParameter encodes a
 * single value and does nothing without a typed row that has an image location, while
 * WriteDspBlock takes finished words and sends them even where the image has no place for them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/link/codec.h"
#include "core/state/device_state.h"
#include "core/state/parameter_table.h"
#include "support/captured_link.h"

namespace dsptune {
namespace {

using testing::CoreTest;

TEST(ParameterEncoding, WordsOfEachType) {
    struct Case {
        uint8_t type;
        double shadow;
        uint32_t word;
    };
    const Case cases[] = {
        {1, 100, 0x3F800001},  // nearest single to 1.0000001
        {1, 0, 0x00000000},    // no offset for zero
        {1, 65, 0x3F266668},  {2, 1500, 0x44BB8000},  {2, -25, 0xC1C80000},
        {3, 1, 0x00000001},   {3, 0x1FF, 0x000000FF},  // low byte only
        {4, 25, 0x000004B0},                           // 1200 samples
        {4, 20, 0x000003C0},  {5, 20, 0x3B03126F},     // 0.002
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeParameterWord(c.type, c.shadow), c.word) << int(c.type) << " " << c.shadow;
        // Type 3 keeps only the low byte, so 0x1FF is expected back as 255; the other types must
        // return exactly the value that went in.
        EXPECT_EQ(DecodeParameterWord(c.type, c.word), c.type == 3 ? double(int(c.shadow) & 0xFF) : c.shadow)
            << int(c.type) << " " << c.shadow;
    }
}

TEST(ParameterEncoding, ReadsFactoryWordsAsTheirUnits) {
    EXPECT_EQ(DecodeParameterWord(1, FloatBits(0.65f)), 65);  // 64.99999 in double, 65 in single
    EXPECT_EQ(DecodeParameterWord(1, FloatBits(0.12f)), 12);
    EXPECT_EQ(DecodeParameterWord(3, 0x12345678), 0x78);
    // A millisecond is 48 samples: 67 samples decode to 67 / 48 = 1.3958333 ms, and 1.4 ms is 67.2
    // samples, stored as 67. The lost fraction means that such a time does not come back as it was
    // set.
    EXPECT_FLOAT_EQ(float(DecodeParameterWord(4, 67)), 1.3958333f);
    EXPECT_EQ(EncodeParameterWord(4, 1.4), 67u);
}

TEST(ParameterEncoding, WholeUnitsSurviveEncodeAndDecode) {
    for (int percent = 0; percent <= 200; ++percent)  // above 2.0 the offset is below one step of a float
        EXPECT_EQ(DecodeParameterWord(1, EncodeParameterWord(1, percent)), percent);
    // Whole milliseconds are whole sample counts, up to 1000 * 48 = 48000, so no rounding takes
    // part here.
    for (int ms = 0; ms <= 1000; ++ms) EXPECT_EQ(DecodeParameterWord(4, EncodeParameterWord(4, ms)), ms);
}

// Type 5 words are the nearest single to value / 10000, which lies just below it for many values: the
// noise gate's 7, 14, 28, 45, 56 and 90 among them. Each must come back whole from its unchanged word.
TEST(ParameterEncoding, TenThousandthsComeBackWhole) {
    const struct {
        int shadow;
        uint32_t word;
    } cases[] = {{7, 0x3A378034},  {14, 0x3AB78034}, {28, 0x3B378034}, {45, 0x3B9374BC},
                 {56, 0x3BB78034}, {90, 0x3C1374BC}, {-7, 0xBA378034}, {10000, 0x3F800000}};
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeParameterWord(5, c.shadow), c.word) << c.shadow;
        EXPECT_EQ(DecodeParameterWord(5, c.word), c.shadow) << c.shadow;
    }
    // ASSERT ends the test at the first mismatch; with EXPECT a wrong scale could print up to
    // 20001 failures.
    for (int shadow = -10000; shadow <= 10000; ++shadow)
        ASSERT_EQ(DecodeParameterWord(5, EncodeParameterWord(5, shadow)), shadow);
}

TEST(ParameterEncoding, WordsThatAreNotNumbersDecodeWithoutOverflow) {
    // These are plus and minus infinity, a NaN and the largest finite single. A NaN result would
    // fail both comparisons below, so the decoder has to return a real number within the int32
    // range.
    for (uint32_t word : {0x7F800000u, 0xFF800000u, 0x7FC00000u, 0x7F7FFFFFu}) {
        const double percent = DecodeParameterWord(1, word);
        EXPECT_GE(percent, double(INT32_MIN));
        EXPECT_LE(percent, double(INT32_MAX));
    }
    // A negative time becomes 0 samples instead of wrapping round to a huge unsigned count.
    EXPECT_EQ(EncodeParameterWord(4, -5), 0u);
}

// Copies n image bytes starting at offset; the caller must keep offset + n within the image, as
// nothing is checked here.
std::vector<uint8_t> ImageBytes(const Session& session, size_t offset, size_t n) {
    const Image& image = session.device.image;
    return {image.begin() + ptrdiff_t(offset), image.begin() + ptrdiff_t(offset + n)};
}

using SetParameterTest = CoreTest;

TEST_F(SetParameterTest, StoresShadowAndWordAndSendsOneWord) {
    SetParameter(session, 1, 14, 100);
    EXPECT_EQ(session.shadows.Get(1, 14), 100);
    EXPECT_EQ(ImageBytes(session, 1495, 4), (std::vector<uint8_t>{0x3F, 0x80, 0x00, 0x01}));
    SetParameter(session, 1, 14, 0);
    EXPECT_EQ(ImageBytes(session, 1495, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    SetParameter(session, 2, 10, 25.0);  // echo A predelay, ms
    EXPECT_EQ(ImageBytes(session, 1752, 4), (std::vector<uint8_t>{0x00, 0x00, 0x04, 0xB0}));
    EXPECT_FLOAT_EQ(float(session.shadows.Get(2, 10)), 25.0f);

    // Each payload is 9, 0, module, parameter, word count, then the word with its high byte first.
    // Parameter 14 shows as 0x0E, and 25 ms as 25 * 48 = 1200 = 0x04B0.
    EXPECT_EQ(usb.Payloads(9), (std::vector<Bytes>{{0x09, 0x00, 0x01, 0x0E, 0x01, 0x3F, 0x80, 0x00, 0x01},
                                                   {0x09, 0x00, 0x01, 0x0E, 0x01, 0x00, 0x00, 0x00, 0x00},
                                                   {0x09, 0x00, 0x02, 0x0A, 0x01, 0x00, 0x00, 0x04, 0xB0}}));
}

TEST_F(SetParameterTest, IntegerTypesTruncateTheValue) {
    SetParameter(session, 1, 14, 37.9);
    EXPECT_EQ(session.shadows.Get(1, 14), 37);
    // The word is made from the truncated 37, not from 37.9, so shadow and image agree.
    EXPECT_EQ(GetU32(&session.device.image[1495]), EncodeParameterWord(1, 37));
}

TEST_F(SetParameterTest, SendsNothingWithoutATypedLocatedRow) {
    const Image before = session.device.image;
    SetParameter(session, 4, 21, 3);  // pitch: no image location
    SetParameter(session, 1, 44, 1);  // type 0: written whole by its owner
    SetParameter(session, 4, 16, 1);  // no row
    SetParameter(session, 99, 1, 1);  // unknown module
    EXPECT_TRUE(usb.Reports().empty());
    EXPECT_EQ(session.device.image, before);
    EXPECT_EQ(session.shadows.Get(4, 21), 0);
}

TEST_F(SetParameterTest, WriteDspBlockStoresOnlyAtARowsLocation) {
    const Image before = session.device.image;
    const uint32_t pitch = 7;
    // Neither of these two calls has a location in the image, yet both blocks go out, as sent[0]
    // and sent[1] show below; only the storing is skipped.
    WriteDspBlock(session, 4, 21, &pitch, 1);
    WriteDspBlock(session, 99, 3, &pitch, 1);
    EXPECT_EQ(session.device.image, before);

    const uint32_t record[7] = {1, 2, 3, 4, 5, 6, 7};
    WriteDspBlock(session, 5, 27, record, 7);
    for (size_t i = 0; i < 7; ++i) EXPECT_EQ(GetU32(&session.device.image[2221 + 4 * i]), record[i]) << i;
    EXPECT_EQ(GetU32(&session.device.image[2252]), 1u);  // the switch after it is untouched

    const std::vector<Bytes> sent = usb.Payloads(9);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (Bytes{0x09, 0x00, 0x04, 0x15, 0x01, 0x00, 0x00, 0x00, 0x07}));
    EXPECT_EQ(sent[1], (Bytes{0x09, 0x00, 0x63, 0x03, 0x01, 0x00, 0x00, 0x00, 0x07}));
    // The block of seven words is one report: 5 header bytes and 7 * 4 = 28 bytes of data make 33,
    // and byte 4 holds the word count.
    EXPECT_EQ(usb.Payloads(33)[2][4], 7);
}

TEST_F(SetParameterTest, WriteDspBlockPastTheImageStoresOnlyWhatFits) {
    const uint32_t words[3] = {0x11111111, 0x22222222, 0x33333333};
    WriteDspBlock(session, 14, 11, words, 3);  // the last word of the image
    // The image ends at byte 3518, so only the first word fits, at 3514 to 3517. The other two are
    // not stored, but the block still goes out as one report.
    EXPECT_EQ(GetU32(&session.device.image[3514]), 0x11111111u);
    EXPECT_EQ(usb.Reports().size(), 1u);
}

}  // namespace
}  // namespace dsptune
