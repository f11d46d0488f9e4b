// The record page: its sends and level, its compressor on the record output, the tab row with the
// record tab, and the 5-band record EQ taking a pasted microphone EQ.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <bit>

#include "core/dsp/eq_sets.h"
#include "core/eq/eq_send.h"
#include "gui/eq/eq_clipboard.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/eq/eq_panel_fixture.h"
#include "gui/output/dialog_rec.h"
#include "gui/output/output_page_fixture.h"
#include "gui/output/output_tab_bar.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune::testing {
namespace {

constexpr int kRecordModule = 13;

class RecordPageTest : public OutputPageTest {
  protected:
    // Hides the base template so the tests need not name the page type.
    CDialogRec* Open() { return OutputPageTest::Open<CDialogRec>(); }
};

TEST_F(RecordPageTest, SendAndLevelSlidersWriteTheRecordOutputAndShowPercent) {
    // Each row pairs a slider's control id with the label showing its percentage and the DSP
    // address it writes.
    struct Case {
        int slider, text, address;
    } const cases[] = {{1044, 1130, 9}, {1041, 1127, 6}, {1045, 1131, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        // Seeded before opening, because the page takes its slider positions from the session;
        // from 41, one key step lands on 40.
        session.shadows.Set(kRecordModule, uint8_t(c.address), 41);
        Open();
        QTest::keyClick(Control<CXBmpSlider>(c.slider), Qt::Key_Down);  // 41 -> 40
        EXPECT_EQ(Writes(), (std::vector<DspWrite>{{kRecordModule, c.address, {Percent(40)}}}));
        // Pins the encoding itself: the word carries the bits of the float 0.40, not the integer
        // 40.
        EXPECT_FLOAT_EQ(std::bit_cast<float>(Writes()[0].words[0]), 0.40f);
        EXPECT_EQ(Control<QLabel>(c.text)->text(), "40%");
    }
}

TEST_F(RecordPageTest, CompressorControlsWriteTheRecordOutputOnly) {
    // The stored value is inverted: 0 checks the box, and clicking it off writes 1.
    session.shadows.Set(kRecordModule, 11, 0);  // on
    Open();
    EXPECT_TRUE(Control<QCheckBox>(1081)->isChecked());
    Click(1081);
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{kRecordModule, 11, {1}}}));

    // Drops the switch's write so the count below covers the threshold alone.
    usb.Clear();
    QTest::keyClick(Control<CXBmpSlider>(1015), Qt::Key_Down);  // threshold 0 -> -1 dB
    const std::vector<DspWrite> writes = Writes();
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].module, kRecordModule);
    EXPECT_EQ(writes[0].address, 10);
    // The threshold travels as a float in plain dB, without the division by 100 that the
    // percentages get.
    EXPECT_EQ(std::bit_cast<float>(writes[0].words[0]), -1.0f);
    EXPECT_EQ(Control<QLabel>(1225)->text(), "-1dB");
}

TEST_F(RecordPageTest, TabRowShowsTheRecordTabHighlighted) {
    Open();
    auto* record = Control<QPushButton>(COutputTabBar::kRecordId);
    EXPECT_TRUE(record->isVisible());
    EXPECT_TRUE(record->isChecked());
    EXPECT_FALSE(Control(COutputTabBar::kCompId)->isVisible());
}

TEST_F(RecordPageTest, PastingAFifteenBandMicrophoneEqChangesTheFiveRecordBandsOnly) {
    // Every band gets its own gain, 1.0 dB plus 0.5 dB per band, so a band pasted into the wrong
    // place would show.
    for (int band = 0; band < 15; ++band)
        send_band(session, 0, band, 1, 100 + 50 * band, 1.0 + band * 0.5, 2.0);
    CopyEqToClipboard(0);
    CDialogRec* page = Open();
    EXPECT_EQ(page->eqPane()->Editor()->BandList()->rowCount(), 5);
    // Taken after the microphone bands are in place, so any later difference comes from the paste.
    const std::vector<uint8_t> before(session.device.eqBlock.begin(), session.device.eqBlock.end());

    CEqPanel* panel = page->eqPane()->Panel();
    // The probe has to exist before the right click, which brings up the menu it watches for.
    MenuProbe probe("粘贴均衡");
    QTest::mouseClick(panel, Qt::RightButton, {},
                      QPoint(panel->Plot().left + int(panel->Plot().FreqToX(15000)), panel->Plot().top + 12));
    ASSERT_TRUE(probe.shown);

    // The offset of band 5 is one past the last record band, making a half-open range of bytes
    // that may change.
    const int first = eq_record_offset(kRecordEqSet, 0), end = eq_record_offset(kRecordEqSet, 5);
    for (size_t i = 0; i < before.size(); ++i) {
        if (int(i) >= first && int(i) < end) continue;
        // Stops at the first stray byte instead of reporting every following one.
        ASSERT_EQ(session.device.eqBlock[i], before[i]) << "offset " << i;
    }
    const std::vector<EqBandRecord> mic = ReadSetRecords(session.device.eqBlock, 0);
    const std::vector<EqBandRecord> record = ReadSetRecords(session.device.eqBlock, kRecordEqSet);
    ASSERT_EQ(record.size(), 5u);
    // Bands are matched by index: record band 0 takes microphone band 0, and so on to 4; the other
    // ten have no counterpart.
    for (size_t band = 0; band < 5; ++band) {
        EXPECT_EQ(record[band].freqHz, mic[band].freqHz) << band;
        EXPECT_EQ(record[band].gainDb, mic[band].gainDb) << band;
    }
    // The list must show the paste too: band 4 has 1.0 + 4 * 0.5 = 3.0 dB.
    EXPECT_EQ(page->eqPane()->Editor()->BandList()->CellText(4, CEqBandList::kGainColumn), "+3.0dB");
}

}  // namespace
}  // namespace dsptune::testing
