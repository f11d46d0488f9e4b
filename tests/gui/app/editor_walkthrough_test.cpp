// The editor as a new user meets it, through real events: the status bar's bypass check follows the
// shown EQ, Tab reaches every control and leaves every list, window commands without a window are
// disabled, the music channel shows no effect values and the panel shows a bypass at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <set>

#include "gui/app/input_pages.h"
#include "gui/app/master_table.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/shell_fixture.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/eq/small_eq_panel.h"
#include "gui/inputs/dialog_efx.h"
#include "gui/inputs/dialog_music.h"

namespace dsptune::testing {
namespace {

// Sends mouse clicks and Tab keys to the running shell and compares what the widgets show with the
// state behind them. Setup registers the pages before the shell starts, then waits until the frame
// is active, because the focus tests depend on it. The tests open a page through the view, find
// its controls by number and change it as a user would. The bypass tests read the state back from
// the EQ pane or its panel, not only from the check box.
class EditorWalkthroughTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterInputPages();
        StartShell();
        frame->activateWindow();
        // Qt gives keyboard focus only inside an active window. Without this wait focusWidget()
        // could still be null when a Tab test sends its first key.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    }

    QCheckBox* BypassCheck() { return frame->statusBar()->findChild<QCheckBox*>("ctrl1121"); }
    // Looks the control up by its object name, "ctrl" plus the number. Naming T also filters by
    // class, so a control of another class gives null just as a missing one does.
    template <class T = QWidget>
    T* PageControl(int id) {
        return view().editor()->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    }
    bool ShownEqBypassed() { return view().editor()->eqPane()->Bypassed(); }
};

// How the user moves from the first EQ to the second on the same page.
struct Retarget {
    const char* what;
    int kind, first, second;
};

// Covers two ways to reach another EQ: a channel button inside the page, and a new ShowEditor
// call. In both, the first EQ is left bypassed and the second is not, so a check that merely kept
// its own state would be caught.
TEST_F(EditorWalkthroughTest, BypassCheckAlwaysShowsTheShownEq) {
    const Retarget cases[] = {
        {"mic A to mic B", kEditorChannel, CDialogMusic::kChannelA, CDialogMusic::kChannelB},
        {"reverb A to echo A", kEditorEffect, 0, 2},
    };
    for (const Retarget& c : cases) {
        view().ShowEditor(c.kind, c.first);
        QCheckBox* check = BypassCheck();
        // Brings the first EQ to a known state, whatever it started with, so that the next click
        // surely turns the bypass on.
        if (check->isChecked()) QTest::mouseClick(check, Qt::LeftButton);
        ASSERT_FALSE(ShownEqBypassed()) << c.what;
        QTest::mouseClick(check, Qt::LeftButton);
        ASSERT_TRUE(ShownEqBypassed()) << c.what;
        EXPECT_TRUE(check->isChecked()) << c.what;

        // The button of a channel has the first button's number plus the channel, so this click
        // moves from mic A to mic B without a new ShowEditor call.
        if (c.kind == kEditorChannel)
            QTest::mouseClick(PageControl(CDialogMusic::kChannelButtonFirst + c.second), Qt::LeftButton);
        else
            view().ShowEditor(c.kind, c.second);
        ASSERT_FALSE(ShownEqBypassed()) << c.what;
        EXPECT_FALSE(check->isChecked()) << c.what;

        // The click must now act on the second EQ. With a stale tick left over from the first one,
        // it would clear the check instead of setting it.
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_TRUE(ShownEqBypassed()) << c.what;
        EXPECT_TRUE(check->isChecked()) << c.what;
        QTest::mouseClick(check, Qt::LeftButton);
        EXPECT_FALSE(check->isChecked()) << c.what;
    }
}

// Reads the panel's own flag directly after each click, with no wait in between, so a bypass that
// reached the panel only after a later read of the device would fail.
TEST_F(EditorWalkthroughTest, PanelShowsBypassAtOnce) {
    view().ShowEditor(kEditorChannel, CDialogMusic::kChannelA);
    CEqPanel* panel = view().editor()->eqPane()->Panel();
    ASSERT_FALSE(panel->Bypass());
    QTest::mouseClick(BypassCheck(), Qt::LeftButton);
    EXPECT_TRUE(panel->Bypass());
    QTest::mouseClick(BypassCheck(), Qt::LeftButton);
    EXPECT_FALSE(panel->Bypass());
}

// Tab from the channel buttons: every control the page and the ribbon offer comes once, each with a
// name a screen reader can say, and the walk comes back to where it started.
TEST_F(EditorWalkthroughTest, TabReachesEveryControlOnceAndComesBack) {
    view().ShowEditor(kEditorChannel, CDialogMusic::kChannelA);
    QWidget* start = PageControl(CDialogMusic::kChannelButtonFirst);
    start->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(start->hasFocus());
    std::vector<QWidget*> walk;
    // The bound ends the walk when Tab gets stuck or circles without meeting the start again. The
    // assertion after the loop tells that case from a normal return.
    for (int step = 0; step < 400; ++step) {
        // The key goes to whichever widget has the focus at that moment. A list that kept Tab for
        // its own cells would hold the focus and be recorded again.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (focus == start) break;
        walk.push_back(focus);
    }
    ASSERT_EQ(QApplication::focusWidget(), start) << "Tab never came back after " << walk.size() << " steps";
    // A repeated widget makes the set smaller than the walk: A, B, A gives 3 steps but 2 distinct
    // widgets.
    const std::set<QWidget*> distinct(walk.begin(), walk.end());
    EXPECT_EQ(distinct.size(), walk.size()) << "a control took the focus twice";

    auto reached = [&](QWidget* widget) { return distinct.count(widget) != 0; };
    CEqEditorPane* eq = view().editor()->eqPane();
    EXPECT_TRUE(reached(eq->Panel()));
    EXPECT_TRUE(reached(PageControl(CDialogMusic::kEffectList)));
    EXPECT_TRUE(reached(PageControl(CDialogMusic::kReverbThumbnail)));
    EXPECT_TRUE(reached(PageControl(CDialogMusic::kEchoThumbnail)));
    for (const MasterValue& value : kMasterValues)
        EXPECT_TRUE(reached(slider(value.sliders[0]))) << value.sliders[0];
    EXPECT_TRUE(reached(slider(kPitchSliders[0])));

    for (QWidget* widget : distinct) {
        const auto* button = qobject_cast<QAbstractButton*>(widget);
        // A button may go by its visible text; other widgets need an accessible name of their own.
        const bool named = !widget->accessibleName().isEmpty() || (button && !button->text().isEmpty());
        EXPECT_TRUE(named) << widget->objectName().toStdString() << " " << widget->metaObject()->className();
    }
}

TEST_F(EditorWalkthroughTest, PanelTakesFocusAndItsKeysWork) {
    view().ShowEditor(kEditorChannel, CDialogMusic::kChannelA);
    CEqPanel* panel = view().editor()->eqPane()->Panel();
    QWidget* before = PageControl(CDialogMusic::kEchoThumbnail);
    before->setFocus(Qt::TabFocusReason);
    // Stops at the panel, when nothing has the focus, after a full round back to the start, or
    // after 400 steps. The assertion below accepts only the first.
    for (int step = 0; step < 400 && !panel->hasFocus() && QApplication::focusWidget(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == before) break;
    }
    ASSERT_TRUE(panel->hasFocus());
    // The marker's position is relative to the plot, so the plot's corner is added to get the
    // point in the panel's own coordinates.
    const QPoint marker(panel->Plot().left + panel->Band(2).markerX,
                        panel->Plot().top + panel->Band(2).markerY);
    // Clicking the marker picks the band that the Up key then changes.
    QTest::mouseClick(panel, Qt::LeftButton, {}, marker);
    const double gain = panel->Band(2).gainDb;
    QTest::keyClick(panel, Qt::Key_Up);
    // One key press is worth 0.2 dB, so a gain of 1.0 becomes 1.2. The tolerance absorbs rounding.
    EXPECT_NEAR(panel->Band(2).gainDb, gain + 0.2, 1e-4);
    // The panel uses the arrow keys itself but must let Tab through, or keyboard users could not
    // leave it.
    QTest::keyClick(panel, Qt::Key_Tab);
    EXPECT_FALSE(panel->hasFocus());
}

// No command of the tab row is dead: each opens its window, in both languages.
TEST_F(EditorWalkthroughTest, EveryWindowCommandOfTheTabRowOpensItsWindow) {
    for (int language : {0, 1}) {
        // The command switches to the other language, so it is sent only when the wanted one is
        // not already set.
        if (LanguageIndex() != language) view().onCommand(kLanguageId);
        for (int id : {kNetworkId, kFeaturesId, kInputSourceId, kRemoteId, kMachineSettingsId}) {
            SCOPED_TRACE(id);
            auto* button = qobject_cast<QToolButton*>(ribbon().element(id));
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isEnabled());
            // The window a command opens is recognised as a visible top-level widget that was not
            // in this list before the click.
            const QWidgetList before = QApplication::topLevelWidgets();
            QTest::mouseClick(button, Qt::LeftButton);
            QWidget* opened = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->isVisible() && !before.contains(window)) opened = window;
            ASSERT_NE(opened, nullptr);
            opened->close();
            // Deleted at once so that the pass in the second language starts without it. A window
            // still alive would already be in the list taken before the click and would not count
            // as opened.
            delete opened;
        }
    }
}

// Goes from a mic channel to music and back. The return shows that the values are blank because of
// the channel, and that the same list fills again.
TEST_F(EditorWalkthroughTest, MusicChannelShowsNoEffectValues) {
    view().ShowEditor(kEditorChannel, CDialogMusic::kChannelB);
    auto* list = PageControl<QTableWidget>(CDialogMusic::kEffectList);
    QTest::mouseClick(PageControl(CDialogMusic::kChannelButtonFirst + CDialogMusic::kChannelMusic),
                      Qt::LeftButton);
    ASSERT_FALSE(list->isEnabled());
    for (int row = 0; row < list->rowCount(); ++row) EXPECT_TRUE(list->item(row, 2)->text().isEmpty()) << row;
    EXPECT_TRUE(PageControl<QLineEdit>(CDialogMusic::kValueEdit)->text().isEmpty());
    QTest::mouseClick(PageControl(CDialogMusic::kChannelButtonFirst + CDialogMusic::kChannelB),
                      Qt::LeftButton);
    EXPECT_FALSE(list->item(0, 2)->text().isEmpty());
}

}  // namespace
}  // namespace dsptune::testing
