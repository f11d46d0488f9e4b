// The music input windows in the editor on the simulated processor: the ribbon's Input Source command
// opens the window the device's extras and model choose, one instance each; a read of the device
// refreshes it and its controls reach the processor.
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

#include "core/dsp/input_source_layout.h"
#include "gui/app/master_table.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/screenshot.h"
#include "gui/app/tuner_app.h"
#include "gui/inputs/dialog_music_input.h"
#include "gui/widgets/bmp_slider.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// Opens the music input window through the ribbon and checks which window appears, how it follows
// the device and what its controls send. The device's extras and model are read when the command
// runs, so a test sets them before the click. State passes both ways: writes made directly in the
// simulator reach the window after a mode is loaded, and clicks in the window reach the
// simulator's memory. Controls are found by object name, "ctrl" plus a number, and a wrong number
// or class gives null.
template <class T = QWidget>
T* Control(const QWidget* window, int id) {
    return window->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
}

class InputWindowTest : public ShellTest {
  protected:
    // Looks for both kinds of window after the click and returns the visible one, or null when
    // neither is shown. The caller can then check which kind the command chose.
    QWidget* OpenFromRibbon() {
        auto* button = ribbon().elementAs<QToolButton>(kInputSourceId);
        EXPECT_NE(button, nullptr);
        EXPECT_TRUE(button && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        QWidget* shown = nullptr;
        for (int id : {kInputSourceDialog, kInputSettingsDialog})
            if (QWidget* window = ShellWindows().find(id); window && window->isVisible()) shown = window;
        return shown;
    }
    // The settings window also passes this cast, so the count covers both kinds and would show a
    // second window of either.
    static int OpenWindows() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CDialogMusicInput*>(window) && window->isVisible()) ++count;
        return count;
    }
};

TEST_F(InputWindowTest, TheCommandOpensOneWindowOfTheModelsLayoutAndRaisesItAgain) {
    StartShell();
    QWidget* first = OpenFromRibbon();
    ASSERT_NE(qobject_cast<CDialogMusicInput*>(first), nullptr);
    // The first cast alone does not tell the two kinds apart, since a settings window would pass
    // it too.
    EXPECT_EQ(qobject_cast<CDialogMusicInputSet*>(first), nullptr);
    EXPECT_EQ(ShellWindows().find(kInputSourceDialog), first);
    // ROWAN: HDMI1..HDMI4, SPDIF1, AUX1.
    EXPECT_TRUE(Control(first, 1246)->isVisible());
    EXPECT_FALSE(Control(first, 1247)->isVisible());
    // A hidden window still exists, so the command must show this same one again and not make
    // another.
    first->hide();
    EXPECT_EQ(OpenFromRibbon(), first);
    EXPECT_EQ(OpenWindows(), 1);

    QPointer<QWidget> closed = first;
    first->close();
    // The closed window is destroyed by a deferred delete, which would otherwise wait for the
    // event loop. Delivering it here lets the next check see the pointer cleared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_NE(OpenFromRibbon(), nullptr);
    EXPECT_EQ(OpenWindows(), 1);
}

TEST_F(InputWindowTest, ADeviceThatDescribesItsInputsGetsTheSettingsWindow) {
    StartShell();
    // Set after the shell has started but before the click, because the command picks the window
    // at that moment.
    session.device.extras = {0x55, 0x02, 0x08, 0, 0, 0};
    QWidget* window = OpenFromRibbon();
    ASSERT_NE(qobject_cast<CDialogMusicInputSet*>(window), nullptr);
    EXPECT_EQ(ShellWindows().find(kInputSettingsDialog), window);
    EXPECT_EQ(Control<QRadioButton>(window, 1254)->text(), "AUX");
    EXPECT_FALSE(Control(window, 1245)->isVisible());
    EXPECT_EQ(OpenFromRibbon(), window);
    EXPECT_EQ(OpenWindows(), 1);
}

// The device's mode 2 selects HDMI3 with a level of 40; loading it reads everything and the open
// window follows.
TEST_F(InputWindowTest, ReadingTheDeviceRefreshesTheOpenWindow) {
    StartShell();
    QWidget* window = OpenFromRibbon();
    ASSERT_NE(window, nullptr);
    // Makes sure another input is selected at first, so the later check on HDMI3 can pass only if
    // the window really changed.
    ASSERT_TRUE(Control<QRadioButton>(window, 1254)->isChecked());

    // These writes go straight to the simulator, so the editor does not learn of them until the
    // mode is loaded. Inputs count from 0: value 2 is the third one, HDMI3, shown by radio 1245.
    sim.Handle(ParameterWrite(4, 23, 2));
    sim.Handle(ParameterWrite(4, 26, 40));
    sim.Handle(Bytes{0x04, 1});         // stored as mode 2
    ribbon().action(32911)->trigger();  // load mode 2
    ASSERT_TRUE(WaitForSync());

    EXPECT_TRUE(Control<QRadioButton>(window, 1245)->isChecked());
    EXPECT_EQ(Control<CXBmpSlider>(window, 1259)->Pos(), 40);
    EXPECT_EQ(Control<QLabel>(window, 1269)->text(), "40%");
}

TEST_F(InputWindowTest, RadiosAndSlidersReachTheProcessor) {
    StartShell();
    QWidget* window = OpenFromRibbon();
    ASSERT_NE(window, nullptr);
    ClearSent();
    QTest::mouseClick(Control(window, 1244), Qt::LeftButton);
    // Home moves the slider to its lowest position, which is why the second expected write carries
    // 0.
    QTest::keyClick(Control(window, 1052), Qt::Key_Home);
    // Comparing the whole list checks the order as well, and that neither control sends a second
    // write of this kind.
    EXPECT_EQ(Sent(0x09, 9), (std::vector<Bytes>{ParameterWrite(4, 23, 1), ParameterWrite(4, 35, 0)}));
    // Reads the simulator's memory to show that the chosen input was stored there, not just sent.
    EXPECT_EQ(GetU32(&sim.image()[2014]), 1u);
}

// --window input renders the window of the simulated processor's model, or its settings window.
TEST_F(ShellTest, ScreenshotOfTheInputWindowFollowsTheSimulatedModelAndExtras) {
    // The first case changes only the model and the second only the extras, so each shows its own
    // effect on the window and its radios.
    const struct {
        QStringList arguments;
        int window;
        int shownRadio, hiddenRadio;
    } cases[] = {
        {{"--model", "PINE"}, kInputSourceDialog, 1256, 1243},
        {{"--extras", "5502"}, kInputSettingsDialog, 1244, 1245},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        QString error;
        AppOptions options = ParseAppOptions(QStringList{"dsptune", "--simulate", "--screenshot",
                                                         folder.filePath("input.png"), "--window", "input"} +
                                                 c.arguments,
                                             &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        options.instanceKey.clear();
        CTunerApp app(options);
        ASSERT_TRUE(app.start());
        // Ends a run that does not finish by itself. The exit code 99 then fails the check for 0
        // instead of leaving the test hanging.
        QTimer::singleShot(kSyncWaitMs, [] { QApplication::exit(99); });
        EXPECT_EQ(QApplication::exec(), 0);
        const QWidget* window = ShellWindows().find(c.window);
        ASSERT_NE(window, nullptr) << c.window;
        // A missing or unreadable picture loads as an empty image, whose size cannot match the
        // window, so this also proves that the file was written.
        EXPECT_EQ(QImage(options.screenshot).size(), window->size());
        EXPECT_TRUE(Control(window, c.shownRadio)->isVisible());
        EXPECT_FALSE(Control(window, c.hiddenRadio)->isVisible());
    }
    QString error;
    // A malformed value must be reported through the error text. Parsing alone is enough here, so
    // no application is started.
    ParseAppOptions({"dsptune", "--extras", "55x"}, &error);
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
}  // namespace dsptune::testing
