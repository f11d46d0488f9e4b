// The effect EQ page in the running shell against the simulated processor: re-targeting without
// recreation, the bypass and reset commands, the way back to the microphone page, the language switch,
// the layout, and the EQ panel and band editor committing each other's edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>
#include <vector>

#include "core/eq/eq_send.h"
#include "gui/app/input_pages.h"
#include "gui/app/master_table.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/eq/eq_widget_support.h"
#include "gui/inputs/dialog_efx.h"
#include "gui/inputs/dialog_music.h"
#include "support/eq_pane_layout.h"

namespace dsptune::testing {
namespace {

// Effect indices as ShowEditor takes them, then the EQ sets behind them. The two numberings
// differ: indices 0 and 1 are sets 4 and 5, while 2 and 3 are sets 2 and 3.
constexpr int kReverbA = 0, kEchoA = 2;
constexpr int kReverbASet = 4, kEchoASet = 2;
// Offset in the EQ block of the first band record of set 4. Records lie seven apart, so band 2
// starts at 308 + 14 = 322.
constexpr int kReverbAFirstRecord = 308;

// Has to match the list's cell text exactly, so the sign is shown for positive and zero gains too:
// 4.5 gives "+4.5dB", 0 gives "+0.0dB" and -7.5 gives "-7.5dB".
QString GainText(double gainDb) {
    return QString::asprintf("%+-.1fdB", gainDb);
}

class EffectEqPageTest : public ShellTest {
  protected:
    // The input pages are registered before StartShell, so the running shell already knows them
    // when a test asks for an editor.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
        StartShell();
    }

    // The cast yields null when the shown editor is of another class. That is only recorded as a
    // failure here, because ASSERT cannot be used in a function that returns a value, so each
    // caller asserts on the pointer before using it.
    CDialogEfx* Open(int index) {
        view().ShowEditor(kEditorEffect, index);
        auto* page = qobject_cast<CDialogEfx*>(view().editor());
        EXPECT_NE(page, nullptr);
        return page;
    }

    QString Title(CDialogEfx* page) { return Control<QLabel>(page, CDialogEfx::kTitleId)->text(); }
    // Reads the text the user sees in the list, while the tests read the panel's own band values
    // separately. Checking both shows that the two views agree.
    QString ListGain(CDialogEfx* page, int band) {
        return page->pane().Editor()->BandList()->CellText(band, CEqBandList::kGainColumn);
    }

    // The EQ-block offsets of the band records sent (opcode 0x85).
    std::vector<int> RecordOffsets() {
        std::vector<int> offsets;
        // The offset is sent high byte first: 0x01 0x42 is 322, the record of band 2 of reverb A.
        for (const Bytes& p : Sent(0x85, 3)) offsets.push_back(p[1] << 8 | p[2]);
        return offsets;
    }
    // The (module, address) of every biquad sent (opcode 9 with five words).
    std::vector<std::pair<int, int>> Biquads() {
        std::vector<std::pair<int, int>> targets;
        // Byte 4 is the word count. Checking it keeps single-word parameter writes, which share
        // the opcode, out of the result.
        for (const Bytes& p : Sent(0x09, 5))
            if (p[4] == 5) targets.emplace_back(p[2], p[3]);
        return targets;
    }
};

TEST_F(EffectEqPageTest, OpeningAnotherEffectRetargetsTheShownPage) {
    // A band of echo A that differs from the defaults shows whether set 2 was really loaded.
    send_band(session, kEchoASet, 3, 1, 500, 4.5, 2.0);
    CDialogEfx* page = Open(kReverbA);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Title(page), QString("混响A效果"));
    EXPECT_EQ(page->pane().Set(), kReverbASet);
    // Reverb A must read 0 dB before the loop, so that a later +4.5dB can only have come from set
    // 2.
    EXPECT_EQ(ListGain(page, 3), GainText(0));

    // The last row goes back to the first effect, which shows that a set loads properly again
    // after others have been on display.
    const struct {
        int index;
        int set;
        const char* title;
    } effects[] = {{kEchoA, kEchoASet, "回声A效果"},
                   {1, 5, "混响B效果"},
                   {3, 3, "回声B效果"},
                   {kReverbA, 4, "混响A效果"}};
    for (const auto& e : effects) {
        SCOPED_TRACE(e.title);
        view().ShowEditor(kEditorEffect, e.index);
        EXPECT_EQ(view().editor(), page) << "the page is re-targeted, not recreated";
        EXPECT_EQ(page->index(), e.index);
        EXPECT_EQ(Title(page), QString::fromUtf8(e.title));
        EXPECT_EQ(page->pane().Set(), e.set);
        EXPECT_EQ(page->pane().Panel()->EqSet(), e.set);
        // Only echo A was changed beforehand. A zero on the other effects proves that nothing of
        // set 2 stays behind after the switch.
        const double gain = e.set == kEchoASet ? 4.5 : 0.0;
        EXPECT_EQ(ListGain(page, 3), GainText(gain));
        EXPECT_FLOAT_EQ(page->pane().Panel()->Band(3).gainDb, float(gain));
    }
}

TEST_F(EffectEqPageTest, BypassCommandWritesTheNegationOfTheSetsBypassWord) {
    const struct {
        int index;
        uint8_t module, address;
    } cases[] = {{0, 3, 7}, {1, 3, 19}, {2, 2, 7}, {3, 2, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        CDialogEfx* page = Open(c.index);
        ASSERT_NE(page, nullptr);
        // The set starts out not bypassed, so the first command writes 1 and the second, on the
        // same page, writes 0 again.
        for (int expected : {1, 0}) {
            sim.ClearReceived();
            view().onCommand(kEqBypassId);
            // Comparing the whole vector also checks that there is exactly one write. Its nine
            // bytes are a five-byte header and one four-byte word.
            EXPECT_EQ(Sent(0x09, 9), std::vector<Bytes>{ParameterWrite(c.module, c.address, expected)});
            EXPECT_EQ(page->eqPane()->Bypassed(), expected == 1);
            // The pane's state is checked straight after the command, the panel's flag after a
            // refresh, so a refresh that lost the bypass would show.
            page->refresh();
            EXPECT_EQ(page->pane().Panel()->Bypass(), expected == 1);
        }
    }
}

// Band 2 is first moved away from its defaults, so that the reset has something visible to undo.
TEST_F(EffectEqPageTest, ResetSendsTheSetsResetBandsAndRedraws) {
    send_band(session, kReverbASet, 2, 5, 900, 6.0, 0.7);
    CDialogEfx* page = Open(kReverbA);
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(ListGain(page, 2), GainText(6.0));
    session.WaitUntilSent(kReplyWait);  // the band sent above is not part of the reset
    sim.ClearReceived();
    // The answer must be queued before the command, because the confirmation is asked and answered
    // while onCommand runs.
    answers.push_back(QMessageBox::Yes);

    view().onCommand(kEqResetId);

    ASSERT_EQ(prompts.size(), 1u);
    std::vector<int> records, biquads;
    std::vector<std::pair<int, int>> expectedBiquads;
    // All seven bands are expected in ascending order: records at 308, 315 and so on up to 350,
    // and biquads at module 3, addresses 0 to 6.
    for (int band = 0; band < 7; ++band) {
        records.push_back(kReverbAFirstRecord + 7 * band);
        expectedBiquads.emplace_back(3, band);
    }
    EXPECT_EQ(RecordOffsets(), records);
    EXPECT_EQ(Biquads(), expectedBiquads);
    EXPECT_EQ(ListGain(page, 2), GainText(0));
    // The band was sent with type 5 at 900 Hz, so code 1 and 200 Hz can only come from the reset.
    EXPECT_EQ(page->pane().Panel()->Band(2).code, 1);
    EXPECT_FLOAT_EQ(page->pane().Panel()->Band(2).freqHz, 200.0f);
    EXPECT_EQ(page->pane().Editor()->SelectedBand(), -1);
}

TEST_F(EffectEqPageTest, BackButtonReturnsToTheMicrophonePageOfTheEffectsChannel) {
    // The page asks its host for the microphone page on the effect's channel.
    for (const auto& [index, channel] : {std::pair{0, 0}, {1, 1}, {2, 0}, {3, 1}}) {
        std::vector<std::pair<int, int>> requests;
        // This page stands outside the shell, so the request is merely recorded and nothing
        // replaces the page during the click.
        CDialogEfx page(session, index);
        QObject::connect(&page, &CEditorPage::editorRequested,
                         [&](int kind, int argument) { requests.emplace_back(kind, argument); });
        page.show();
        QTest::mouseClick(Control<QPushButton>(&page, CDialogEfx::kBackId), Qt::LeftButton);
        // The channel is the index modulo 2: effects 0 and 2 lead to channel 0, effects 1 and 3 to
        // channel 1. One click makes exactly one request.
        EXPECT_EQ(requests, (std::vector<std::pair<int, int>>{{kEditorChannel, channel}})) << index;
    }
    // In the shell the view replaces the effect page.
    CDialogEfx* page = Open(3);
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(Control<QPushButton>(page, CDialogEfx::kBackId), Qt::LeftButton);
    // The editor is fetched from the view again, as the click has put another page in place of the
    // effect page.
    auto* microphones = qobject_cast<CDialogMusic*>(view().editor());
    ASSERT_NE(microphones, nullptr);
    EXPECT_EQ(microphones->channel(), 1);
}

TEST_F(EffectEqPageTest, LanguageSwitchRelabelsTitleAndEditor) {
    CDialogEfx* page = Open(kEchoA);
    ASSERT_NE(page, nullptr);
    // The list is fetched once and read again after the switch, so the test also requires that it
    // is relabelled in place.
    CEqBandList* list = page->pane().Editor()->BandList();
    ASSERT_EQ(list->CellText(0, CEqBandList::kTypeColumn), QString("参量"));

    SwitchLanguage();

    EXPECT_EQ(Title(page), QString("ECHO A"));
    EXPECT_EQ(Control<QPushButton>(page, CDialogEfx::kBackId)->text(), QString("Back"));
    EXPECT_EQ(list->CellText(0, CEqBandList::kTypeColumn), QString("PEQ"));
    EXPECT_EQ(page->pane().Panel()->Language(), 1);
    // Re-targeting after the switch must take the title from the new language as well.
    view().ShowEditor(kEditorEffect, 1);
    EXPECT_EQ(Title(page), QString("REVERB B"));
}

TEST_F(EffectEqPageTest, PanelGrowsWithThePageAndTheBackButtonKeepsToTheTopRight) {
    CDialogEfx* page = Open(kReverbA);
    ASSERT_NE(page, nullptr);
    ExpectEqPaneFillsPage(*page, page->pane(), {QSize(1024, 520), QSize(1400, 900)}, [&](QSize size) {
        const QRect back = Control(page, CDialogEfx::kBackId)->geometry();
        // QRect::right() is the last column inside the rectangle, so a page 1024 wide ends at 1023
        // and the button, with a margin of 2, at 1021.
        EXPECT_EQ(back.right(), size.width() - 1 - 2);
        EXPECT_EQ(back.top(), 0);
    });
}

TEST_F(EffectEqPageTest, PanelAndBandEditorCommitEachOthersEdits) {
    CDialogEfx* page = Open(kReverbA);
    ASSERT_NE(page, nullptr);
    CEqPanel* panel = page->pane().Panel();
    constexpr int kBand = 2;
    sim.ClearReceived();

    // Panel to editor: a drag goes out through send_band and into the band list.
    const QPoint marker = QPoint(panel->Plot().left + panel->Band(kBand).markerX,
                                 panel->Plot().top + panel->Band(kBand).markerY);
    // Widget y grows downwards, so the negative offset is an upward drag that raises the gain. A
    // fifth of the plot height is enough to pass the 1 dB asserted below.
    const QPoint target = marker + QPoint(20, -panel->Plot().height / 5);
    QTest::mousePress(panel, Qt::LeftButton, {}, marker);
    QTest::mouseMove(panel, target);
    QTest::mouseRelease(panel, Qt::LeftButton, {}, target);

    const float dragged = panel->Band(kBand).gainDb;
    ASSERT_GT(dragged, 1.0f);
    const std::vector<std::pair<int, int>> biquads = Biquads();
    ASSERT_FALSE(biquads.empty());
    // The drag may send more than one biquad, but each has to go to band 2 of reverb A.
    for (const auto& biquad : biquads) EXPECT_EQ(biquad, std::pair(3, kBand));
    const std::vector<int> records = RecordOffsets();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), kReverbAFirstRecord + 7 * kBand);
    // The record keeps the gain in tenths of a dB, so it may differ from the panel's float by up
    // to half a tenth.
    EXPECT_NEAR(RecordAt(session.device, kReverbAFirstRecord + 7 * kBand).gainDb, dragged, 0.05);
    EXPECT_EQ(page->pane().Editor()->SelectedBand(), kBand) << "the drag selected the band";

    // Editor to panel: the detail's gain edit moves the panel's band.
    auto* gainEdit = Control<QLineEdit>(page, 1212);
    ASSERT_TRUE(gainEdit->isVisible());
    gainEdit->setFocus();
    // With the old text selected, the committed string replaces it instead of being inserted into
    // it. Return then applies the edit.
    gainEdit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("-7.5"));
    QApplication::sendEvent(gainEdit, &commit);
    QTest::keyClick(gainEdit, Qt::Key_Return);
    EXPECT_FLOAT_EQ(panel->Band(kBand).gainDb, -7.5f);

    // Clicking empty panel space brings the list back with the edited row.
    const QPoint empty(panel->Plot().left + panel->Plot().width - 5, panel->Plot().top + 5);
    QTest::mouseClick(panel, Qt::LeftButton, {}, empty);
    EXPECT_TRUE(page->pane().Editor()->BandList()->isVisible());
    EXPECT_EQ(ListGain(page, kBand), GainText(-7.5));
}

}  // namespace
}  // namespace dsptune::testing
