// Undo, redo and the A/B compare in the running shell, driven by real mouse and key events on the
// microphone channel page and the output page against the simulated processor.
#include <QCheckBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolButton>

#include "core/edit/editable_state.h"
#include "gui/app/ab_compare.h"
#include "gui/app/edit_commands.h"
#include "gui/app/edit_history.h"
#include "gui/app/input_pages.h"
#include "gui/app/master_table.h"
#include "gui/app/output_pages.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/eq/eq_widget_support.h"
#include "gui/inputs/dialog_music.h"
#include "gui/shared/output_link_store.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune::testing {
namespace {

// Counted from zero, so the undo step calls it band 3. Records are 7 bytes long, hence 7 * 2 = 14,
// and its processor write goes to module 1 address 18 + 2 = 20.
constexpr int kMicBand = 2;          // Mic A EQ, EQ-block offset 14
constexpr int kMuteCh1 = 1045;       // CH 1 mute: module 5 address 26
constexpr int kDirectSlider = 1041;  // CH 1 direct level: module 5 address 20

class EditHistoryTest : public ShellTest {
  protected:
    // The pages are registered before the shell starts.
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
        RegisterOutputPages();
        StartShell();
    }
    // The store is reset after the shell has been torn down, so none stays installed for the next
    // test.
    void TearDown() override {
        ShellTest::TearDown();
        InstallOutputLinkStore(nullptr);
    }

    QUndoStack& stack() { return frame->edits().history().stack(); }
    QToolButton* button(int id) { return ribbon().elementAs<QToolButton>(id); }
    void Press(int id) { QTest::mouseClick(button(id), Qt::LeftButton); }
    // Looked up in the current editor on each call, so it still works after a page or language
    // change.
    QWidget* PageControl(int id) { return Control(view().editor(), id); }

    // A left drag of a band marker in several moves.
    void DragMicBand() {
        view().ShowEditor(kEditorChannel, CDialogMusic::kChannelA);
        CEqPanel* panel = view().editor()->eqPane()->Panel();
        // repaint() paints at once instead of waiting for the event loop, before the marker's
        // position is read.
        panel->repaint();
        // Marker coordinates are relative to the plot, so the plot's corner is added to get a
        // point in the panel.
        const QPoint marker(panel->Plot().left + panel->Band(kMicBand).markerX,
                            panel->Plot().top + panel->Band(kMicBand).markerY);
        QTest::mousePress(panel, Qt::LeftButton, {}, marker);
        // The fourth move reaches (24, -48), where the button is released. Having several moves is
        // what lets a test show that a whole drag makes one undo step.
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(panel, marker + QPoint(6 * step, -12 * step));
        QTest::mouseRelease(panel, Qt::LeftButton, {}, marker + QPoint(24, -48));
        QCoreApplication::processEvents();
    }
    void ClickOutput(int id) {
        QWidget* control = PageControl(id);
        // The click lands near the left edge, on the indicator of a check box, rather than in the
        // middle of the control.
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
        QCoreApplication::processEvents();
    }
    // A slider dragged with the mouse from its middle towards one end in several moves.
    void DragOutputSlider(int id) {
        QWidget* slider = PageControl(id);
        const QPoint middle = slider->rect().center();
        QTest::mousePress(slider, Qt::LeftButton, {}, middle);
        for (int step = 1; step <= 4; ++step) QTest::mouseMove(slider, middle + QPoint(0, 5 * step));
        QTest::mouseRelease(slider, Qt::LeftButton, {}, middle + QPoint(0, 20));
        QCoreApplication::processEvents();
    }
    // Key shortcuts need an active window, so the frame is activated and waited for first. The
    // method returns void because ASSERT_TRUE can only be used in such a function.
    void Shortcut(int key, Qt::KeyboardModifiers modifiers) {
        frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        QTest::keyClick(frame.get(), Qt::Key(key), modifiers);
        QCoreApplication::processEvents();
    }
    // The opcode-9 writes received as (module, address), the 0x85 writes as (offset, record bytes).
    std::vector<std::pair<int, int>> DspWrites() {
        std::vector<std::pair<int, int>> out;
        for (const Bytes& p : Sent(0x09, 4)) out.emplace_back(p[2], p[3]);
        return out;
    }
    // The bytes after the four-byte header of the last write to this offset, or nothing if there
    // was none. Later writes replace earlier ones, so the result is what the processor was left
    // with. The offset is big-endian: 0x00, 0x0E is 14.
    Bytes RecordWrite(int offset) {
        Bytes last;
        for (const Bytes& p : Sent(0x85, 11))
            if ((p[1] << 8 | p[2]) == offset) last.assign(p.begin() + 4, p.end());
        return last;
    }
    // Only a visible label counts, so a hidden one that keeps its old text is not taken as shown.
    bool StatusShows(const char* text) {
        for (const QLabel* label : frame->statusBar()->findChildren<QLabel*>())
            if (label->isVisible() && label->text() == QString::fromUtf8(text)) return true;
        return false;
    }
    static Bytes RecordOf(const EditableState& state, int offset) {
        return Bytes(state.eqBlock.begin() + offset, state.eqBlock.begin() + offset + 7);
    }
};

TEST_F(EditHistoryTest, UndoAndRedoOnTwoPagesRestoreTheImageAndSendTheOldValues) {
    const EditableState start = CaptureEditable(session);
    DragMicBand();
    ASSERT_EQ(stack().count(), 1) << "one step per drag";
    EXPECT_EQ(button(kUndoId)->toolTip(), QString("撤销: 话筒A均衡 第3段"));

    view().onCategoryChanged(true);  // the output page of CH 1
    ClickOutput(kMuteCh1);
    ASSERT_TRUE(Control<QCheckBox>(view().editor(), kMuteCh1)->isChecked());
    DragOutputSlider(kDirectSlider);
    ASSERT_EQ(stack().count(), 3) << "the check box and the slider drag are one step each";
    const EditableState edited = CaptureEditable(session);

    // The history outlives a language switch: the tooltip names the step in English.
    SwitchLanguage();
    EXPECT_TRUE(button(kUndoId)->toolTip().startsWith(QStringLiteral("Undo: ")));

    // Forgets the writes made by the edits themselves, so those examined below come from the undo
    // steps.
    ClearSent();
    // Steps are undone last first: these two take back the slider and the check box, and the
    // button then takes back the band drag.
    Shortcut(Qt::Key_Z, Qt::ControlModifier);
    Shortcut(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Control<QCheckBox>(view().editor(), kMuteCh1)->isChecked()) << "the page shows the undo";
    Press(kUndoId);
    EXPECT_FALSE(button(kUndoId)->isEnabled());
    const EditableState undone = CaptureEditable(session);
    EXPECT_TRUE(undone.image == start.image) << "the image byte for byte";
    EXPECT_TRUE(undone.eqBlock == start.eqBlock) << "the EQ block byte for byte";
    // The writes are searched rather than compared as a list, so their order and any others
    // between them do not matter. One is expected for each undone step: mute, slider and band.
    const std::vector<std::pair<int, int>> writes = DspWrites();
    EXPECT_NE(std::find(writes.begin(), writes.end(), std::pair(5, 26)), writes.end());
    EXPECT_NE(std::find(writes.begin(), writes.end(), std::pair(5, 20)), writes.end());
    EXPECT_NE(std::find(writes.begin(), writes.end(), std::pair(1, 18 + kMicBand)), writes.end());
    EXPECT_EQ(RecordWrite(7 * kMicBand), RecordOf(start, 7 * kMicBand)) << "the band's old record";

    // Each redo takes a different route: the button, Ctrl+Shift+Z and Ctrl+Y.
    Press(kRedoId);
    Shortcut(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    Shortcut(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(SameBytes(CaptureEditable(session), edited));
    EXPECT_TRUE(Control<QCheckBox>(view().editor(), kMuteCh1)->isChecked());
    EXPECT_EQ(stack().index(), 3);
}

// The drag comes first so that there is a step to lose. The answer is queued before the command
// that raises the question, and the history is examined once the synchronisation has finished.
TEST_F(EditHistoryTest, ASlotLoadClearsTheHistory) {
    DragMicBand();
    ASSERT_EQ(stack().count(), 1);
    answers.push_back(QMessageBox::Yes);  // load over the changed parameters
    view().onCommand(kLoadSlotFirst + 1);
    ASSERT_TRUE(WaitForSync());
    EXPECT_EQ(stack().count(), 0);
    EXPECT_FALSE(button(kUndoId)->isEnabled());
}

TEST_F(EditHistoryTest, CompareSendsOnlyTheDifferingRecordsAndKeepsEitherSide) {
    view().onCategoryChanged(true);
    const EditableState a = CaptureEditable(session);
    // The first press starts the comparison with the present state as A; the edit that follows
    // belongs to B, which is the side sounding.
    Press(kCompareId);
    ClickOutput(kMuteCh1);
    const EditableState b = CaptureEditable(session);

    ClearSent();
    Press(kCompareId);  // A sounds
    // The lists must be equal, so one write too many fails as well. The mute is the only
    // difference between the sides, hence the single write to module 5 address 26.
    EXPECT_EQ(SentWithoutPolls(4), (std::vector<Bytes>{{0x09, 0x00, 5, 26}}));
    EXPECT_TRUE(SameBytes(CaptureEditable(session), a));
    EXPECT_FALSE(Control<QCheckBox>(view().editor(), kMuteCh1)->isChecked());
    EXPECT_TRUE(StatusShows("正在试听: A"));

    ClearSent();
    Press(kCompareId);  // B again
    EXPECT_EQ(SentWithoutPolls(4), (std::vector<Bytes>{{0x09, 0x00, 5, 26}}));
    EXPECT_TRUE(SameBytes(CaptureEditable(session), b));
    EXPECT_TRUE(button(kCompareId)->isChecked());

    EXPECT_TRUE(StatusShows("正在试听: B"));
    // A is kept while B sounds, so this must bring A back as well as end the comparison.
    // Afterwards neither the other keep action nor the status text may linger.
    ribbon().action(kKeepAId)->trigger();
    EXPECT_TRUE(SameBytes(CaptureEditable(session), a));
    EXPECT_FALSE(frame->edits().compare().active());
    EXPECT_FALSE(ribbon().action(kKeepBId)->isEnabled());
    EXPECT_FALSE(StatusShows("正在试听: A"));
}

}  // namespace
}  // namespace dsptune::testing
