/*
 * Pins the factory image and the parameter table that points into it. The image tests start from
 * FactoryImage(), which builds the image over a filler value. WalkDspRecords() then follows the
 * record headers from 1422 to the end, and a table of offsets compares chosen stretches byte for
 * byte. The last test checks the parameter rows, whose word offsets refer to values inside those
 * same records.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "core/state/default_image.h"
#include "core/state/image_walk.h"
#include "core/state/parameter_table.h"

namespace dsptune {
namespace {

Image FactoryImage() {
    Image image;
    image.fill(0xEE);  // every byte must be written
    BuildDefaultImage(image);
    return image;
}

TEST(DefaultImage, DspRecordsWalkFrom1422To3518InModuleOrder) {
    const Image image = FactoryImage();
    const std::vector<DspRecordRef> records = WalkDspRecords(image);
    ASSERT_EQ(records.size(), kDspRecordCount);
    EXPECT_EQ(records.back().end(), kImageSize);

    std::map<int, size_t> firstOfModule;
    // try_emplace keeps the first offset stored for a module and ignores its later records, which
    // leaves the start of each module's run.
    for (const DspRecordRef& r : records) firstOfModule.try_emplace(r.module, r.offset);
    std::map<int, size_t> expected{{1, 1422}, {2, 1728}, {3, 1840}, {4, 1924}, {13, 3354}, {14, 3434}};
    // Modules 5 to 12 take 153 bytes each: module 12 starts at 2130 + 153 * 7 = 3201 and ends at
    // 3354, where module 13 begins.
    for (int m = 5; m <= 12; ++m) expected[m] = 2130 + 153 * size_t(m - 5);
    EXPECT_EQ(firstOfModule, expected);
}

TEST(DefaultImage, WalkStopsBeforeARecordThatRunsPastTheImage) {
    Image image = FactoryImage();
    // Byte 2 of a record counts the 32-bit words after its three-byte header, so 30 words would
    // end at 3434 + 3 + 120 = 3557, beyond 3518. The walk then ends with the seven-byte record at
    // 3427.
    image[3434 + 2] = 30;  // the first exciter record now claims 120 bytes
    EXPECT_EQ(WalkDspRecords(image).back().offset, 3427u);
    image[3434 + 2] = 20;  // fits, leaving one byte too few for another header
    const std::vector<DspRecordRef> records = WalkDspRecords(image);
    EXPECT_EQ(records.back().offset, 3434u);
    EXPECT_EQ(records.back().end(), kImageSize - 1);
}

TEST(DefaultImage, FactoryBytes) {
    struct Case {
        // The sums show the structure: 483 + 70 is band 10 of the CH1 block at seven bytes a band,
        // and 2256 + 153 * 7 + 3 steps from CH1's record to CH8's and past its header.
        size_t offset;
        std::vector<uint8_t> bytes;
        const char* what;
    };
    // A band takes seven bytes, high byte first: gain, frequency, Q times 1000 and a type. Gain
    // 150 stands for 0 dB in steps of 0.1 dB, so 0x00B4 = 180 gives +3 dB and 0x0078 = 120 gives
    // -3 dB. From 1422 on, the bytes are records of module, address, word count and big-endian
    // words, where 0x3F800000 is the float 1.0.
    const Case cases[] = {
        {56, {0x00, 0x96, 0x03, 0xE6, 0x05, 0x86, 0x01}, "mic A band 8: 998 Hz, Q 1.414, PEQ"},
        {210 + 42, {0x00, 0x96, 0x13, 0x88, 0x02, 0xC3, 0x02}, "echo A band 6: 5000 Hz low-pass"},
        {259, {0x00, 0x96, 0x00, 0xC8, 0x02, 0xC3, 0x03}, "echo B band 0: 200 Hz high-pass"},
        {259 + 42, {0x00, 0xB4, 0x13, 0x88, 0x02, 0xC3, 0x05}, "echo B band 6: +3 dB shelf"},
        {357 + 42, {0x00, 0x78, 0x0B, 0xB8, 0x02, 0xC3, 0x05}, "reverb B band 6: -3 dB at 3000 Hz"},
        {406 + 70, {0x00, 0x96, 0x00, 0x64, 0x02, 0xC3, 0x02}, "music band 10: bass low-pass"},
        {483 + 70, {0x00, 0x96, 0x3E, 0x80, 0x05, 0x86, 0x01}, "CH1 band 10 at 16000 Hz"},
        {483 + 91, {0x00, 0x96, 0x01, 0xF4, 0x02, 0xC3, 0x01}, "CH1 band 13: split 500 Hz"},
        {1008 + 63, {0x00, 0x96, 0x00, 0x64, 0x02, 0xC3, 0x12}, "CH6 band 9: crossover code 18"},
        {1008 + 70, {0x00, 0x96, 0x00, 0x64, 0x02, 0xC3, 0x14}, "CH6 band 10: crossover code 20"},
        {1323 + 28, {0x00, 0x96, 0x01, 0xF4, 0x05, 0x86, 0x01}, "record band 4: 500 Hz"},
        {1358, std::vector<uint8_t>(32, 0), "room level block"},
        {1390,
         {0x04, 0x04, 0x00, 0x00, 0x8A, 0x0A, 0x00, 0x0A, 0x0A, 0x0A,
          0x8A, 0x8A, 0x00, 0x8A, 0x0A, 0x8A, 0x85, 0x00, 0x05, 0x00},
         "room geometry"},
        {1410, std::vector<uint8_t>(12, 0), "mic bass level, locate byte, unused"},
        {1597,
         {0x01, 0x2C, 0x06, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x7D, 0x55, 0x4A},
         "mic A bass filter"},
        {1924, {0x04, 0x0B, 0x01, 0, 0, 0, 0, 0x04, 0x0C, 0x01, 0x3E, 0x23, 0xD7, 0x0A}, "music 11, 12"},
        {1997,
         {0x04, 0x15, 0x01, 0, 0, 0, 5, 0x04, 0x16, 0x01, 0, 0, 0, 0, 0x04, 0x17, 0x01, 0, 0, 0, 11},
         "pitch 5, 22, input source 11"},
        {2144, {0x05, 0x11, 0x02, 0x3F, 0x80, 0x00, 0x00, 0, 0, 0, 0}, "CH1 delay mode"},
        {2218,
         {0x05, 0x1B, 0x07, 0,    0,    0,    0,    0,    0,    0,    0,    0x3F, 0x77,
          0x77, 0x77, 0x41, 0xA0, 0x00, 0x00, 0x3D, 0x4C, 0xCC, 0xCD, 0x3C, 0xA8, 0xE6,
          0xC0, 0x39, 0x5A, 0x70, 0x00, 0x05, 0x1C, 0x01, 0,    0,    0,    1},
         "CH1 compressor record and switch"},
        {2130 + 153 * 2 + 7, {0x07, 0x10, 0x01, 0, 0, 0, 7}, "CH3 address 16"},
        {2256 + 153 * 7 + 3,
         {0x3F, 0x80, 0, 0, 0x3F, 0x80, 0, 0, 0x3F, 0x7E, 0xFF, 0x25, 0xBF, 0xFF, 0x7E, 0xF1},
         "CH8 level pair"},
        {3511, {0x0E, 0x0B, 0x01, 0, 0, 0, 1}, "exciter on"},
    };
    const Image image = FactoryImage();
    for (const Case& c : cases) {
        const std::vector<uint8_t> actual(image.begin() + ptrdiff_t(c.offset),
                                          image.begin() + ptrdiff_t(c.offset + c.bytes.size()));
        EXPECT_EQ(actual, c.bytes) << c.what;
    }
}

TEST(ParameterTable, RowsTypesAndLocations) {
    const auto table = ParameterTable();
    ASSERT_EQ(table.size(), 230u);

    std::set<std::pair<int, int>> keys;
    std::map<int, int> perType;
    for (const ParameterRow& row : table) {
        EXPECT_TRUE(keys.emplace(row.module, row.address).second)
            << int(row.module) << "," << int(row.address);
        ++perType[row.type];
        // Module 4 address 21 is the one row with a negative offset, although the image holds a
        // record for it at 1997. Code that indexes the image with wordOffset must test the sign
        // first.
        const bool pitch = row.module == 4 && row.address == 21;
        EXPECT_EQ(row.wordOffset < 0, pitch) << int(row.module) << "," << int(row.address);
    }
    EXPECT_EQ(perType, (std::map<int, int>{{0, 35}, {1, 115}, {2, 6}, {3, 52}, {4, 17}, {5, 5}}));
    EXPECT_EQ(FindParameter(4, 16), nullptr);
    EXPECT_EQ(FindParameter(4, 17), nullptr);

    struct Located {
        uint8_t module, address, type;
        int wordOffset;
    };
    // A word offset names the value, three bytes past the record's start: module 14 address 11 has
    // its record at 3511 and its word at 3514.
    const Located located[] = {
        {1, 14, 1, 1495},  {1, 38, 0, 1558},  {1, 40, 3, 1572},  {1, 65, 0, 1662}, {1, 67, 3, 1676},
        {2, 9, 1, 1745},   {2, 25, 4, 1808},  {3, 22, 1, 1899},  {4, 14, 0, 1948}, {4, 23, 3, 2014},
        {4, 39, 4, 2119},  {4, 40, 1, 2126},  {5, 17, 0, 2147},  {7, 18, 4, 2464}, {12, 28, 3, 3323},
        {12, 29, 0, 3330}, {13, 10, 0, 3392}, {13, 12, 1, 3430}, {14, 0, 2, 3437}, {14, 11, 3, 3514},
    };
    for (const Located& l : located) {
        const ParameterRow* row = FindParameter(l.module, l.address);
        ASSERT_NE(row, nullptr) << int(l.module) << "," << int(l.address);
        EXPECT_EQ(row->type, l.type) << int(l.module) << "," << int(l.address);
        EXPECT_EQ(row->wordOffset, l.wordOffset) << int(l.module) << "," << int(l.address);
    }
}

}  // namespace
}  // namespace dsptune
