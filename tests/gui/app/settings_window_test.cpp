// The machine settings window in the editor on the simulated processor: F7 and the ribbon button open
// one window, Apply reaches the processor, a factory button restores the slot and the read that
// follows refreshes the window, and closing it puts the master volumes back on the ribbon.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "core/link/opcodes.h"
#include "gui/app/master_table.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/settings/set_dlg.h"
#include "gui/settings/set_dlg_ids.h"
#include "gui/widgets/bmp_slider.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

using namespace set_dlg;

class SettingsWindowTest : public ShellTest {
  protected:
    static CSetDlg* Window() { return qobject_cast<CSetDlg*>(ShellWindows().find(kMachineSettingsWindow)); }
    static int OpenWindows() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CSetDlg*>(window) && window->isVisible()) ++count;
        return count;
    }
    template <class T = QWidget>
    static T* Control(int id) {
        return Window()->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    }
    void ReleaseF7(QWidget* on) { QTest::keyRelease(on, Qt::Key_F7); }
};

TEST_F(SettingsWindowTest, F7AndTheRibbonButtonOpenOneWindow) {
    StartShell();
    ASSERT_EQ(Window(), nullptr);
    ReleaseF7(&view());
    CSetDlg* first = Window();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), "机器设置");
    ReleaseF7(first);  // anywhere in the program, also inside the window
    QTest::mouseClick(ribbon().elementAs<QToolButton>(kMachineSettingsId), Qt::LeftButton);
    EXPECT_EQ(Window(), first);
    EXPECT_EQ(OpenWindows(), 1);
}

TEST_F(SettingsWindowTest, ApplyReachesTheProcessor) {
    StartShell();
    ReleaseF7(&view());
    ASSERT_NE(Window(), nullptr);
    QTest::keyClick(Control<CXBmpSlider>(kMusicMaxSlider), Qt::Key_Left);
    QTest::mouseClick(Control<QPushButton>(kApply), Qt::LeftButton);
    ASSERT_EQ(Sent(op::kWriteMachine, 1 + kMachineSettingsSize).size(), 1u);
    EXPECT_EQ(sim.machineSettings()[6], 98);
    EXPECT_EQ(session.device.machineApplied[6], 98);
}

// The factory button M2 restores slot 2 and the processor is read again; the window follows.
TEST_F(SettingsWindowTest, AFactoryButtonRestoresTheSlotAndTheReadRefreshesTheWindow) {
    StartShell();
    ReleaseF7(&view());
    ASSERT_NE(Window(), nullptr);
    ASSERT_TRUE(Control<QPushButton>(kFactoryFirst)->isChecked());
    sim.Handle(Bytes{op::kWriteMachine, 0, 0, 0, 0, 0, 55, 99, 0, 0, 0, 0, 0, 0, 0});
    QTest::mouseClick(Control<QPushButton>(kFactoryFirst + 1), Qt::LeftButton);
    ASSERT_TRUE(WaitForSync());
    EXPECT_EQ(Sent(op::kResetSlot, 2), std::vector<Bytes>{Bytes({op::kResetSlot, 1})});
    EXPECT_EQ(sim.currentSlot(), 1);
    EXPECT_TRUE(Control<QPushButton>(kFactoryFirst + 1)->isChecked());
    EXPECT_FALSE(Control<QPushButton>(kFactoryFirst)->isChecked());
    EXPECT_EQ(Control<QLabel>(kMicMaxValue)->text(), "55");
}

// A start volume is heard on the master volume; once the window is gone the ribbon shows it.
TEST_F(SettingsWindowTest, ClosingTheWindowRefreshesTheMasterVolumes) {
    StartShell();
    ReleaseF7(&view());
    ASSERT_NE(Window(), nullptr);
    QTest::mouseClick(Control<QWidget>(kMicEnable), Qt::LeftButton, {}, QPoint(8, 8));
    const int before = slider(kMasterValues[0].sliders[0])->value();
    QTest::keyClick(Control<CXBmpSlider>(kMicStartSlider), Qt::Key_Left);
    const int heard = Control<CXBmpSlider>(kMicStartSlider)->Pos();
    ASSERT_NE(heard, before);
    QTest::mouseClick(Control<QPushButton>(kCancel), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(slider(kMasterValues[0].sliders[0])->value(), heard);
    EXPECT_EQ(session.device.machineEdited, session.device.machineApplied);
}

}  // namespace
}  // namespace dsptune::testing
