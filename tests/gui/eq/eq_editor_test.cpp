// The EQ editor controls on a page: list cells and detail edits parsed and committed with send_band,
// the Q slider's range following the band type, and the EQ clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "core/eq/eq_send.h"
#include "gui/eq/eq_clipboard.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_detail.h"
#include "gui/eq/eq_widget_support.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune::testing {
namespace {

// Exercises the EQ editor through its list cells, detail controls and panel slots, and compares
// what it shows with the band record in the session and the offsets written to the captured USB
// link. MakePage() builds a page whose editor works on the shared session. Tests call usb.Clear()
// just before an action, so the reports checked afterwards belong to that action alone.
constexpr int kEchoA = 2;  // 7 bands at EQ-block offset 210; slot 6 a 5000 Hz low-pass
// A band record takes 7 places in the block, so band n starts at 210 + 7 * n: the low-pass in slot
// 6 is at 252, and the set ends before 259.
constexpr int kEchoAFirst = 210;
constexpr int kEchoALowPass = 6;

// Replaces the whole text of a line edit the way an input method commits it (also for Chinese).
void TypeInto(QLineEdit* edit, const QString& text) {
    // The commit string replaces the selection; without selecting first it would be inserted into
    // the old text.
    edit->selectAll();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

// The drag ends at the top edge, where the slider reaches its maximum. A position is Q times 100,
// so a maximum of 200 stands for 2.00 and 3000 for 30.00.
void DragToTop(CXBmpSlider* slider) {
    const QPoint centre = slider->rect().center();
    QTest::mousePress(slider, Qt::LeftButton, {}, centre);
    QTest::mouseMove(slider, QPoint(centre.x(), centre.y() / 2));
    QTest::mouseMove(slider, QPoint(centre.x(), 0));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(centre.x(), 0));
}

class EqEditorTest : public CoreTest {
  protected:
    // The clipboard outlives a test, and the paste test relies on finding it empty at its start.
    void SetUp() override {
        CoreTest::SetUp();
        ClearEqClipboard();
    }

    // A page with the editor of a set, list and detail in the same area, reloaded and shown.
    std::unique_ptr<QWidget> MakePage(int set, CEqEditor*& editor) {
        // The editor is created on this page and handed back as a plain pointer, so the caller
        // must keep the returned page for as long as it uses the editor.
        auto page = std::make_unique<QWidget>();
        page->resize(360, 320);
        editor = new CEqEditor(page.get(), session, set);
        editor->SetLanguage(0);
        // The two may overlap because the editor shows one at a time: pressing a band brings up
        // the detail, pressing empty space the list.
        editor->BandList()->setGeometry(0, 0, 300, 300);
        editor->Detail()->setGeometry(0, 0, 340, 300);
        editor->ReloadEqEditor();
        page->show();
        // This is EXPECT and not ASSERT because a fatal assertion returns without a value, which a
        // function returning the page cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(page.get()));
        return page;
    }
};

// A type picked from the drop-down takes effect at once, without Enter or a change of focus.
TEST_F(EqEditorTest, TypePickedFromTheDropDownCommitsAtOnce) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(kEchoA, editor);
    CEqBandList* list = editor->BandList();
    const int offset = kEchoAFirst + 7 * kEchoALowPass;
    ASSERT_EQ(list->CellText(kEchoALowPass, CEqBandList::kTypeColumn), QString("低通"));
    usb.Clear();
    const QModelIndex index = list->model()->index(kEchoALowPass, CEqBandList::kTypeColumn);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    // The click makes the cell current, and F2 then opens the in-place editor on it. The combo box
    // exists as the cell's index widget only while the edit lasts.
    QTest::keyClick(list, Qt::Key_F2);
    auto* combo = qobject_cast<QComboBox*>(list->indexWidget(index));
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Up);  // low-pass to the entry above it
    QCoreApplication::processEvents();
    EXPECT_EQ(list->CellText(kEchoALowPass, CEqBandList::kTypeColumn), QString("参量"));
    // Code 1 is the parametric type, shown as 参量 on a Chinese page and chosen by radio button 1204
    // in the detail.
    EXPECT_EQ(RecordAt(session.device, offset).code, 1);
    // Comparing the whole list checks the number of writes as well as the place: one write, at 210
    // + 42 = 252.
    EXPECT_EQ(EqWriteOffsets(usb), std::vector<int>{offset});
    EXPECT_EQ(list->indexWidget(index), nullptr);  // the edit ended
}

TEST_F(EqEditorTest, TypeCellTakesOnlyTheNamesOfThePageLanguage) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(kEchoA, editor);
    CEqBandList* list = editor->BandList();
    const int offset = kEchoAFirst + 7 * kEchoALowPass;
    ASSERT_EQ(list->CellText(kEchoALowPass, CEqBandList::kTypeColumn), QString("低通"));
    const EqBandRecord before = RecordAt(session.device, offset);
    usb.Clear();

    // Opens the cell's in-place editor, types the text and ends the edit with Enter.
    const QModelIndex index = list->model()->index(kEchoALowPass, CEqBandList::kTypeColumn);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    auto enterType = [&](const QString& text) {
        QTest::keyClick(list, Qt::Key_F2);
        auto* combo = qobject_cast<QComboBox*>(list->indexWidget(index));
        // A failed ASSERT leaves just this lambda; the test itself goes on with the checks that
        // follow the call.
        ASSERT_NE(combo, nullptr);
        TypeInto(combo->lineEdit(), text);
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(list->indexWidget(index), nullptr);  // the edit ended
    };

    enterType("PEQ");  // an English name on a Chinese page
    EXPECT_EQ(list->CellText(kEchoALowPass, CEqBandList::kTypeColumn), QString("低通"));
    EXPECT_EQ(RecordAt(session.device, offset).code, before.code);
    // A rejected name must cause no traffic at all, not even a write of the unchanged record.
    EXPECT_TRUE(usb.Reports().empty());

    enterType("参量");
    EXPECT_EQ(list->CellText(kEchoALowPass, CEqBandList::kTypeColumn), QString("参量"));
    EXPECT_EQ(RecordAt(session.device, offset).code, 1);
    // Changing the type also sets Q to 1.41, the value a parametric band starts with here.
    EXPECT_FLOAT_EQ(RecordAt(session.device, offset).q, 1.41f);
    EXPECT_EQ(EqWriteOffsets(usb), std::vector<int>{offset});
}

TEST_F(EqEditorTest, FrequencyEditIgnoresUnitsAndClampsOnEnter) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(kEchoA, editor);
    constexpr int band = 3;
    editor->PanelBandPressed(band);
    EXPECT_FALSE(editor->BandList()->isVisible());
    EXPECT_TRUE(editor->Detail()->isVisible());

    auto* edit = Control<QLineEdit>(page.get(), 1213);
    // The record holds whole hertz; the edit shows the editor's value rounded.
    const struct {
        // A text without digits ends at the lower limit of 20 Hz, just like 5Hz, and 25000 stops
        // at the upper limit of 20000.
        const char* text;
        float storedHz;
        const char* shown;
    } cases[] = {
        {"5Hz", 20, "20Hz"}, {"25000", 20000, "20000Hz"}, {"1234.9 Hz", 1234, "1235Hz"}, {"Hz", 20, "20Hz"}};
    for (const auto& c : cases) {
        usb.Clear();
        TypeInto(edit, c.text);
        QTest::keyClick(edit, Qt::Key_Return);
        EXPECT_EQ(RecordAt(session.device, kEchoAFirst + 7 * band).freqHz, c.storedHz) << c.text;
        EXPECT_EQ(edit->text(), QString(c.shown)) << c.text;
        // Enter writes the record once, at 210 + 21 = 231, also when the typed value had to be
        // clamped.
        EXPECT_EQ(EqWriteOffsets(usb), std::vector<int>{kEchoAFirst + 7 * band}) << c.text;
    }

    editor->PanelEmptyPressed();
    EXPECT_TRUE(editor->BandList()->isVisible());
    EXPECT_FALSE(editor->Detail()->isVisible());
}

TEST_F(EqEditorTest, QSliderStopsAtTwoForALowPassAndReachesThirtyAsPeq) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(kEchoA, editor);
    const int offset = kEchoAFirst + 7 * kEchoALowPass;
    editor->PanelBandPressed(kEchoALowPass);
    auto* slider = Control<CXBmpSlider>(page.get(), 1211);
    auto* qEdit = Control<QLineEdit>(page.get(), 1214);
    EXPECT_FALSE(Control(page.get(), 1209)->isEnabled());  // no gain for a low-pass

    DragToTop(slider);
    EXPECT_EQ(slider->Maximum(), 200);
    EXPECT_EQ(qEdit->text(), QString("2.00"));
    EXPECT_FLOAT_EQ(RecordAt(session.device, offset).q, 2.0f);

    QTest::mouseClick(Control<QRadioButton>(page.get(), 1204), Qt::LeftButton);
    EXPECT_EQ(RecordAt(session.device, offset).code, 1);
    EXPECT_EQ(slider->Maximum(), 3000);
    // The position is 141 and not the 200 left by the drag, because the change of type replaced Q
    // 2.00 with 1.41.
    EXPECT_EQ(slider->Pos(), 141);
    EXPECT_TRUE(Control(page.get(), 1209)->isEnabled());

    DragToTop(slider);
    EXPECT_EQ(qEdit->text(), QString("30.00"));
    EXPECT_FLOAT_EQ(RecordAt(session.device, offset).q, 30.0f);
}

// A wheel turned over the page goes to the focused band slider, whose move is applied and committed; a
// focused edit box is not a slider, so the page keeps that wheel.
TEST_F(EqEditorTest, WheelOverThePageMovesTheFocusedSliderAndCommits) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(kEchoA, editor);
    // Keyboard focus needs an active window; without it the setFocus() calls below would not make
    // the slider the focused widget.
    page->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(page.get()));
    constexpr int band = 2;
    editor->PanelBandPressed(band);
    // The label counts bands from 1, so band 2 reads 3.
    EXPECT_EQ(Control<QLabel>(page.get(), 1203)->text(), QString("3"));
    auto* gain = Control<CXBmpSlider>(page.get(), 1209);
    auto* gainEdit = Control<QLineEdit>(page.get(), 1212);
    const auto turnWheel = [&] {
        const QPointF at(1, 1);
        // An angle delta of 120 is one notch of an ordinary wheel. The event goes to the page
        // itself, so the slider can move only if the page passes it on.
        QWheelEvent wheel(at, page->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(page.get(), &wheel);
    };

    gain->setFocus();
    usb.Clear();
    turnWheel();
    // One notch moves the slider by one position, which is 0.1 dB.
    EXPECT_EQ(gain->Pos(), 1);
    EXPECT_EQ(gainEdit->text(), QString("+0.1dB"));
    EXPECT_NEAR(RecordAt(session.device, kEchoAFirst + 7 * band).gainDb, 0.1, 1e-4);
    EXPECT_EQ(EqWriteOffsets(usb), std::vector<int>{kEchoAFirst + 7 * band});

    gainEdit->setFocus();
    usb.Clear();
    turnWheel();
    EXPECT_EQ(gain->Pos(), 1);
    EXPECT_TRUE(usb.Reports().empty());
}

TEST_F(EqEditorTest, PasteOfAFifteenBandSetIntoASevenBandSetTakesTheFirstSeven) {
    CEqEditor* mic = nullptr;
    CEqEditor* echo = nullptr;
    auto micPage = MakePage(0, mic);
    auto echoPage = MakePage(kEchoA, echo);
    int reloads = 0;
    // Counts the reloads that report the echo set and leaves out those of other sets.
    QObject::connect(echo, &CEqEditor::reloaded, [&](int set, bool) { reloads += set == kEchoA; });
    // Returns a copy, so a block taken before an action can be compared with the one after it.
    const auto eqBlock = [this] { return session.device.eqBlock; };

    // Nothing copied yet: the paste only reloads.
    const auto untouched = eqBlock();
    usb.Clear();
    echo->PanelPasteEq();
    EXPECT_EQ(eqBlock(), untouched);
    EXPECT_TRUE(usb.Reports().empty());
    EXPECT_EQ(reloads, 1);

    // Frequency and gain differ from band to band, so a band pasted into the wrong slot is
    // noticed. Band 0 gets 100 Hz and -3 dB, band 6 gets 400 Hz and 0 dB.
    for (int band = 0; band < 15; ++band)
        send_band(session, 0, band, 1, 100 + 50 * band, 0.5 * band - 3, 2.0);
    // Taken after the source set is filled, so the comparison below sees the paste as the only
    // change.
    const auto before = eqBlock();
    usb.Clear();
    mic->PanelCopyEq();
    echo->PanelPasteEq();

    const auto after = eqBlock();
    // The 49 values are 7 bands of 7 places. Set 0 starts at offset 0, so its first seven records
    // must now stand at 210 to 258, and the values behind them must be as before.
    EXPECT_TRUE(std::equal(after.begin() + kEchoAFirst, after.begin() + kEchoAFirst + 49, before.begin()));
    EXPECT_TRUE(std::equal(after.begin() + kEchoAFirst + 49, after.end(), before.begin() + kEchoAFirst + 49));
    EXPECT_EQ(EqWriteOffsets(usb), (std::vector<int>{210, 217, 224, 231, 238, 245, 252}));
    EXPECT_EQ(reloads, 2);
    // The cells must already show the pasted gains, as the paste reloads the editor by itself:
    // band 0 reads -3.0dB and band 6 +0.0dB.
    for (int band = 0; band < 7; ++band)
        EXPECT_EQ(echo->BandList()->CellText(band, CEqBandList::kGainColumn),
                  QString::asprintf("%+-.1fdB", 0.5 * band - 3));
}

TEST_F(EqEditorTest, BypassToggleWritesTheNegationAndTheNextReloadShowsIt) {
    CEqEditor* editor = nullptr;
    auto page = MakePage(0, editor);
    std::vector<bool> shown;
    QObject::connect(editor, &CEqEditor::reloaded, [&](int, bool bypass) { shown.push_back(bypass); });
    editor->SetBypassParameter(1, 33);  // channel A EQ bypass

    for (const bool expected : {true, false}) {
        usb.Clear();
        editor->ToggleBypass();
        EXPECT_EQ(editor->Bypassed(), expected);
        const std::vector<Bytes> sent = usb.Payloads(5);
        ASSERT_EQ(sent.size(), 1u);
        // The frame is the same in both passes: it carries the 1 and 33 given to
        // SetBypassParameter() and ends in 1, so the new state has to be read from Bypassed().
        EXPECT_EQ(sent[0], (Bytes{0x09, 0x00, 1, 33, 1}));
        // The reload emits the signal that appends to shown, so it must come before back() is
        // read.
        editor->ReloadEqEditor();
        EXPECT_EQ(shown.back(), expected);
    }
}

}  // namespace
}  // namespace dsptune::testing
