/*
 * Checks the conversion between filter text and the band records of an equalizer set, in both
 * directions. Import cases give ParseFilterText a text, a set number and that set's current
 * records, then compare the resulting bands and warnings, or the kind, line and set of the
 * failure. Export cases run FormatFilterText on a set's records, and the round trip sends its text
 * back through the parser and commits the result, so that the session's whole equalizer block can
 * be compared with its earlier bytes.
 */
#include "core/eq/filter_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/response.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

using Kind = FilterTextNote::Kind;
constexpr int kMicA = 0, kMusic = 6, kChannel1 = kFirstChannelSet;

// The session is a local with its default state, so each call yields an independent vector that a
// test may edit before handing it to the parser or the formatter.
std::vector<EqBandRecord> FactoryBands(int set) {
    Session session;
    return ReadSetRecords(session.device.eqBlock, set);
}

// Binary mode keeps the CR LF line ends that the export case is about; text mode may translate
// them on some platforms. A file that does not open gives an empty string, which then shows up as
// a failed parse in the caller.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(DSPTUNE_TESTS_DIR) + "/core/eq/fixtures/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments run code, frequency, gain, Q, while the record's braces run gain, frequency, Q,
// code: {4.5f, 300, 2.0f, kFilterOff} is checked as (kFilterOff, 300, 4.5f, 2.0f).
void ExpectBand(const EqBandRecord& band, int code, float hz, float db, float q) {
    EXPECT_EQ(band.code, code);
    EXPECT_FLOAT_EQ(band.freqHz, hz);
    EXPECT_FLOAT_EQ(band.gainDb, db);
    EXPECT_FLOAT_EQ(band.q, q);
}

// A measurement program's export: header lines, a preamp, CR LF, aligned columns, None, OFF and a pass
// filter below the frequency range.
TEST(FilterTextImport, ReadsAMeasurementProgramsExportIntoTheFirstBands) {
    const std::vector<EqBandRecord> current = FactoryBands(kMicA);
    const auto import = ParseFilterText(Fixture("room_measurement_export.txt"), kMicA, current);
    // Stops the test before import-> is used on a failure, and prints the kind and line that
    // explain it.
    ASSERT_TRUE(import) << int(import.failure().kind) << " line " << import.failure().line;
    ASSERT_EQ(import->bands.size(), 8u);
    ExpectBand(import->bands[0], kFilterPeq, 43, -7.3f, 5.172f);  // 42.5 Hz to the nearest hertz
    ExpectBand(import->bands[1], kFilterPeq, 63, -4.2f, 3.0f);
    ExpectBand(import->bands[2], kFilterLowShelf, 105, 3.0f, 0.71f);
    ExpectBand(import->bands[3], kFilterPeq, 180, -2.5f, 2.5f);
    // None and OFF: a flat PEQ at the band's own frequency and Q.
    ExpectBand(import->bands[4], kFilterPeq, current[4].freqHz, 0, current[4].q);
    ExpectBand(import->bands[5], kFilterHighShelf, 8000, -1.5f, 0.7f);
    ExpectBand(import->bands[6], kFilterPeq, current[6].freqHz, 0, current[6].q);
    ExpectBand(import->bands[7], kFilterHighPass, 20, 0, 0.707f);

    ASSERT_EQ(import->warnings.size(), 2u);
    EXPECT_EQ(import->warnings[0].kind, Kind::kPreampIgnored);
    EXPECT_EQ(import->warnings[0].line, 10);
    EXPECT_EQ(import->warnings[1].kind, Kind::kFrequencyClamped);
    EXPECT_EQ(import->warnings[1].line, 18);
    // The warning carries the bound that was applied, the same 20 Hz that the high pass in the
    // eighth band ends up with.
    EXPECT_EQ(import->warnings[1].limit, 20);
}

TEST(FilterTextImport, ClampsGainAndQWithAWarningEach) {
    const auto import = ParseFilterText(
        "Filter: ON PK Fc 30000 Hz Gain 20 dB Q 50\nFilter: ON LS Fc 100 Hz Gain -18 dB Q 3\n", kMusic,
        FactoryBands(kMusic));
    ASSERT_TRUE(import);
    // The peak exceeds all three limits: 30000 Hz becomes 20000, 20 dB becomes 15 and Q 50 becomes
    // 30. The shelf shows the lower gain limit, -15, and a tighter Q limit of 2, although a peak
    // keeps a Q of 3.
    ExpectBand(import->bands[0], kFilterPeq, 20000, 15, 30);
    ExpectBand(import->bands[1], kFilterLowShelf, 100, -15, 2);
    std::vector<Kind> kinds;
    for (const FilterTextNote& w : import->warnings) kinds.push_back(w.kind);
    // Comparing the whole list fixes the order too: by line, and within a line frequency, gain, Q.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::kFrequencyClamped, Kind::kGainClamped, Kind::kQClamped,
                                        Kind::kGainClamped, Kind::kQClamped}));
}

TEST(FilterTextImport, AnOffLineLeavesABandThatIsOffAlreadyAsItIs) {
    std::vector<EqBandRecord> current = FactoryBands(kMusic);
    // The gain of 4.5 dB makes the rule visible: turning this band into a flat PEQ, as OFF does in
    // the export case above, would change both its gain and its code.
    current[0] = {4.5f, 300, 2.0f, kFilterOff};
    const auto import = ParseFilterText("Filter 1: OFF\n", kMusic, current);
    ASSERT_TRUE(import);
    ExpectBand(import->bands[0], kFilterOff, 300, 4.5f, 2.0f);
}

// The name becomes the suffix of the generated test, so it must be unique and hold characters that
// GoogleTest accepts there. Lines count from 1; 0 stands for a failure that belongs to no single
// line.
struct RefusedText {
    const char* name;
    std::string text;
    int set;
    Kind kind;
    int line;
};

std::string FilterLines(int count) {
    std::string text = "Preamp: 0 dB\n";
    for (int i = 1; i <= count; ++i)
        text += "Filter " + std::to_string(i) + ": ON PK Fc 100 Hz Gain 1 dB Q 1\n";
    return text;
}

class FilterTextRefusal : public testing::TestWithParam<RefusedText> {};

TEST_P(FilterTextRefusal, FailsWithTheLineNumber) {
    const RefusedText& c = GetParam();
    const auto import = ParseFilterText(c.text, c.set, FactoryBands(c.set));
    ASSERT_FALSE(import);
    EXPECT_EQ(import.failure().kind, c.kind);
    EXPECT_EQ(import.failure().line, c.line);
    EXPECT_EQ(import.failure().set, c.set);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilterTextRefusal,
    testing::Values(
        RefusedText{"MoreFiltersThanBands", FilterLines(16), kMicA, Kind::kTooManyFilters, 17},
        // A channel EQ's crossover band is not addressed: nine filters at most.
        RefusedText{"ChannelEqTakesNine", FilterLines(10), kChannel1, Kind::kTooManyFilters, 11},
        RefusedText{"Notch", "\n\nFilter 1: ON NO Fc 100 Hz\n", kMusic, Kind::kTypeNotHeld, 3},
        RefusedText{"UnknownType", "Filter 1: ON BP Fc 100 Hz\n", kMusic, Kind::kUnknownType, 1},
        RefusedText{"PeakWithoutGain", "Filter 1: ON PK Fc 100 Hz Q 1\n", kMusic, Kind::kMissingValue, 1},
        RefusedText{"NoFrequency", "Filter 1: ON HP\n", kMusic, Kind::kMissingValue, 1},
        RefusedText{"NotANumber", "Filter 1: ON PK Fc 1k Hz Gain 1 dB Q 1\n", kMusic, Kind::kBadValue, 1},
        RefusedText{"NoFilterLine", "Filter Settings file\n# none\n", kMusic, Kind::kNoFilters, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every type the format names, written and read back into the same set, gives the same records.
TEST(FilterTextExport, ExportThenImportIsTheIdentity) {
    Session session;
    const std::vector<std::pair<int, EqBandRecord>> edits{
        {0, {-3.5f, 45, 7.25f, kFilterPeq}},        {1, {6.0f, 80, 0.7f, kFilterLowShelf}},
        {2, {-2.0f, 9000, 1.2f, kFilterHighShelf}}, {3, {0, 15000, 0.5f, kFilterLowPass}},
        {4, {0, 25, 1.9f, kFilterHighPass}},        {5, {2.0f, 777, 3.0f, kFilterOff}},
    };
    for (const auto& [band, r] : edits) {
        const BandRecordBytes bytes = encode_band_record(r);
        // Writes the encoded records straight into the block, so the starting bytes do not depend
        // on CommitEqImport, which is checked against them below.
        std::copy(bytes.begin(), bytes.end(),
                  session.device.eqBlock.begin() + eq_record_offset(kMusic, band));
    }
    const auto before = session.device.eqBlock;
    const auto text = FormatFilterText(kMusic, ReadSetRecords(before, kMusic));
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("Filter 1: ON PK Fc 45 Hz Gain -3.5 dB Q 7.250\n"), std::string::npos) << *text;
    EXPECT_NE(text->find("Filter 6: OFF\n"), std::string::npos) << *text;

    // The current records are needed as well as the text: the sixth band is written as OFF alone,
    // so its 2 dB, 777 Hz and Q 3 can come back only from them.
    const auto import = ParseFilterText(*text, kMusic, ReadSetRecords(before, kMusic));
    ASSERT_TRUE(import);
    EXPECT_TRUE(import->warnings.empty());
    CommitEqImport(session, *import);
    EXPECT_EQ(session.device.eqBlock, before);
}

TEST(FilterTextExport, ACrossoverShapeHasNoFilterTextName) {
    std::vector<EqBandRecord> bands = FactoryBands(kMusic);
    bands[2].code = 18;
    const auto text = FormatFilterText(kMusic, bands);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.failure().kind, Kind::kNotExpressible);
    // On export the line is the band's place counted from 1, so index 2 is reported as 3.
    EXPECT_EQ(text.failure().line, 3);
}

}  // namespace
}  // namespace dsptune
