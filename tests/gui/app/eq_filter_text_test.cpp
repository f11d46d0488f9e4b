// The EQ panel's "Import filters…" and "Export filters…" on the shown page, against the simulated
// processor: the bands go out through the page's sender, a refused text sends nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "gui/app/input_pages.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_pane.h"
#include "support/run_program.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

// Imports and exports filter texts through the shown EQ editor, using real files in a scratch
// folder. A test sets chosenFile before the call, as the answer to the file request, and
// afterwards looks at the recorded requests, prompts and sent commands. Imported bands are also
// decoded from the simulated processor's memory, which shows that they arrived there.
class EqFilterTextTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
        StartShell();
    }
    CEqEditor& Editor() { return *view().editor()->eqPane()->Editor(); }
    // Binary mode keeps the line ends exactly as the test gives them. The temporary stream closes
    // at the end of its statement, so the file is complete before its path is returned.
    QString File(const char* name, const std::string& text) {
        const std::string path = (scratch.path() / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return QString::fromStdString(path);
    }
    // Bands count from 0 here, while the text counts filters from 1: "Filter 1" is band 0.
    EqBandRecord ProcessorBand(int set, int band) {
        const Image image = sim.image();
        return decode_band_record(std::span<const uint8_t, kBandRecordSize>(
            &image[size_t(eq_record_offset(set, band))], kBandRecordSize));
    }

    ScratchFolder scratch;
};

TEST_F(EqFilterTextTest, ImportSendsTheBandsOfTheShownSetAndExportWritesThemBack) {
    const int set = Editor().Set();
    chosenFile = File("room.txt",
                      "Preamp: -3 dB\r\nFilter 1: ON PK Fc 70 Hz Gain -8 dB Q 6\r\nFilter 2: ON HS Fc 9000 "
                      "Hz Gain 2 dB Q 0.7\r\n");
    Editor().PanelImportFilters();
    ASSERT_EQ(fileRequests.size(), 1u);
    EXPECT_FALSE(fileRequests[0].save);
    EXPECT_EQ(Sent(0x85, 3).size(), 2u) << "one record per imported band";
    const EqBandRecord first = ProcessorBand(set, 0), second = ProcessorBand(set, 1);
    EXPECT_EQ(first.code, 1);
    EXPECT_FLOAT_EQ(first.freqHz, 70);
    EXPECT_FLOAT_EQ(first.gainDb, -8);
    EXPECT_EQ(second.code, 5);
    ASSERT_EQ(prompts.size(), 1u) << "the preamp warning";
    EXPECT_EQ(prompts[0].text, "第1行: 前级增益 -3 dB 未应用: 均衡没有前级增益");

    chosenFile = QString::fromStdString((scratch.path() / "export.txt").string());
    Editor().PanelExportFilters();
    // Searching backwards from position 0 can match only at the start, so this checks how the
    // export begins and leaves the bands after the second open.
    EXPECT_EQ(ReadWholeFile(chosenFile.toStdString())
                  .rfind("Filter 1: ON PK Fc 70 Hz Gain -8.0 dB Q 6.000\nFilter 2: ON HS Fc 9000 Hz Gain 2.0 "
                         "dB Q 0.700\n",
                         0),
              0u);
}

// The first filter is valid and only the second is refused. That nothing is sent shows the whole
// text is checked before any band goes out.
TEST_F(EqFilterTextTest, ARefusedImportSendsNothingAndSaysWhy) {
    SetLanguageIndex(1);
    Editor().SetLanguage(1);
    // Drops the commands recorded so far, so that only the import can add to the list.
    ClearSent();
    chosenFile = File("notch.txt", "Filter 1: ON PK Fc 70 Hz Gain -8 dB Q 6\nFilter 2: ON NO Fc 60 Hz\n");
    Editor().PanelImportFilters();
    EXPECT_TRUE(SentWithoutPolls(1).empty());
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, "Import filters");
    EXPECT_EQ(prompts[0].text.toStdString(), "line 2: a band of Mic A EQ cannot take the filter type NO");
}

}  // namespace
}  // namespace dsptune::testing
