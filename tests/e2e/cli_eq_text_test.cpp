// import-eq, export-eq and diff run as processes, on mode files and against a served processor.
#include <gtest/gtest.h>

#include <fstream>

#include "cli_fixture.h"
#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/state/parameter_table.h"

namespace dsptune::testing {
namespace {

// Index of the set that the commands below also accept as "Music EQ", "music" or "6".
constexpr int kMusic = 6;

// Offline cases call RunProgram directly and work on files alone; cases that need the served
// processor go through Run, which appends the host and port options.
class CliEqText : public ServedCliTest {
  protected:
    // Binary mode keeps "\r\n" exactly as given. The temporary stream closes at the end of its
    // statement, so the text is on disk before a command gets the path.
    std::string Text(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static EqBandRecord Band(const Image& image, int set, int band) {
        return decode_band_record(std::span<const uint8_t, kBandRecordSize>(
            &image[size_t(eq_record_offset(set, band))], kBandRecordSize));
    }
    // Works on its own copy of the image, so the caller's stays as it was. The module and address
    // must name a row of the parameter table, because the result of the lookup is dereferenced
    // unchecked.
    static Image WithParameter(Image image, uint8_t module, uint8_t address, double value) {
        const ParameterRow* row = FindParameter(module, address);
        PutU32(&image[size_t(row->wordOffset)], EncodeParameterWord(row->type, value));
        return image;
    }
};

TEST_F(CliEqText, ImportIntoAModeFileChangesTheSetAndExportReadsItBack) {
    const std::string mode = ModeFile("room.mode", FactoryImage());
    const std::string filters =
        Text("filters.txt",
             "Preamp: -2 dB\r\nFilter 1: ON PK Fc 40 Hz Gain -6.5 dB Q 4\r\nFilter 2: ON HP Fc 10 Hz\r\n");
    auto imported = RunProgram(kCli, {"import-eq", filters, "Music EQ", "--into", mode});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.err,
              "dsptune-cli: warning: line 1: preamp -2 dB not applied: the EQ has no preamp\n"
              "dsptune-cli: warning: line 3: 10 Hz clamped to 20 Hz\n");

    auto exported = RunProgram(kCli, {"export-eq", mode, "6"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // rfind with position 0 matches only at the start of the output, so further lines may follow
    // these two. The HP filter reads back with the clamped 20 Hz and an explicit Q.
    EXPECT_EQ(exported.out.rfind(
                  "Filter 1: ON PK Fc 40 Hz Gain -6.5 dB Q 4.000\nFilter 2: ON HPQ Fc 20 Hz Q 0.707\n", 0),
              0u)
        << exported.out;

    // Export then import into a copy: the same file, byte for byte.
    const std::string exportFile = Text("export.txt", exported.out);
    // The copy already holds the imported filters, so importing the export again must change no
    // byte; a value altered by the text form would show here.
    const std::string copy = (dir / "copy.mode").string();
    fs::copy_file(mode, copy);
    ASSERT_EQ(RunProgram(kCli, {"import-eq", exportFile, "music", "--into", copy}).status, 0);
    EXPECT_EQ(ReadWholeFile(copy), ReadWholeFile(mode));
}

TEST_F(CliEqText, ARefusedTextChangesNeitherTheFileNorTheProcessor) {
    const std::string mode = ModeFile("room.mode", FactoryImage());
    const std::string before = ReadWholeFile(mode);
    // The first filter is acceptable and only the second is refused, so an unchanged file proves
    // that nothing is applied before the whole text has passed.
    const std::string notch =
        Text("notch.txt", "Filter 1: ON PK Fc 40 Hz Gain -6 dB Q 4\nFilter 2: ON NO Fc 60 Hz\n");

    auto offline = RunProgram(kCli, {"import-eq", notch, "6", "--into", mode});
    EXPECT_EQ(offline.status, 1);
    EXPECT_EQ(offline.err,
              "dsptune-cli: import-eq: line 2: a band of Music EQ cannot take the filter type NO\n");
    EXPECT_EQ(ReadWholeFile(mode), before);

    auto online = Run({"import-eq", notch, "6"});
    EXPECT_EQ(online.status, 1);
    EXPECT_TRUE(processor.Received().empty()) << "refused before connecting";
}

TEST_F(CliEqText, ImportSendsTheBandsToTheProcessor) {
    const std::string filters = Text("filters.txt", "Filter 1: ON LSC Fc 90 Hz Gain 4 dB Q 0.8\n");
    auto result = Run({"import-eq", filters, "CH3 EQ"});
    ASSERT_EQ(result.status, 0) << result.err;
    // Channel sets are consecutive, so CH3 is the first plus 2; Filter 1 lands in band 0.
    const EqBandRecord band = Band(processor.image(), kFirstChannelSet + 2, 0);
    EXPECT_EQ(band.code, 4);
    EXPECT_FLOAT_EQ(band.freqHz, 90);
    EXPECT_FLOAT_EQ(band.gainDb, 4);
    EXPECT_FLOAT_EQ(band.q, 0.8f);
}

TEST_F(CliEqText, DiffNamesEachDifferenceAndSaysSoInItsStatus) {
    Image changed = WithParameter(FactoryImage(), 1, 14, 80);
    // Gain -3 dB, 100 Hz, Q 2, code 1: this replaces the record of band 1, which diff reports as
    // 62 Hz in the factory image.
    const BandRecordBytes band = encode_band_record(-3.0, 100, 2.0, 1);
    std::copy(band.begin(), band.end(), changed.begin() + eq_record_offset(kMusic, 1));
    const std::string a = ModeFile("a.mode", FactoryImage());
    const std::string b = ModeFile("b.mode", changed);

    auto same = RunProgram(kCli, {"diff", a, a});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.out, "");

    auto differ = RunProgram(kCli, {"diff", a, b});
    EXPECT_EQ(differ.status, 1) << differ.err;
    EXPECT_NE(differ.out.find(
                  "eq set 6 (Music EQ) band 1: PEQ 62 Hz 0.0 dB Q 1.414 -> PEQ 100 Hz -3.0 dB Q 2.000\n"),
              std::string::npos)
        << differ.out;
    EXPECT_NE(differ.out.find("parameters: module 1, address 14: value: 50 -> 80\n"), std::string::npos)
        << differ.out;

    auto missing = RunProgram(kCli, {"diff", a, (dir / "none.mode").string()});
    // Status 2 means the comparison could not be made, which keeps it apart from 1 for files that
    // differ.
    EXPECT_EQ(missing.status, 2);
    auto usage = RunProgram(kCli, {"diff", a});
    EXPECT_EQ(usage.status, 2) << "no processor on USB here";

    // Against the processor: the file it was given, then a file that differs.
    ASSERT_EQ(Run({"write", b}).status, 0);
    // The processor object outlives each run and Run waits until the server is done, so the image
    // written above is complete when diff reads it.
    EXPECT_EQ(Run({"diff", b}).status, 0);
    auto processorDiffers = Run({"diff", a});
    EXPECT_EQ(processorDiffers.status, 1);
    EXPECT_NE(processorDiffers.out.find("value: 50 -> 80"), std::string::npos) << processorDiffers.out;
}

}  // namespace
}  // namespace dsptune::testing
