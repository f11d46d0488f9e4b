// The Features window in the editor on the simulated processor: the ribbon button opens one window and
// raises it again, a read of the device refreshes it, a language switch relabels it.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QToolButton>

#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/output/cloudness_dlg.h"
#include "gui/widgets/bmp_slider.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

class FeaturesWindowTest : public ShellTest {
  protected:
    CCloudnessDlg* OpenFromRibbon() {
        auto* button = ribbon().elementAs<QToolButton>(kFeaturesId);
        EXPECT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        return qobject_cast<CCloudnessDlg*>(ShellWindows().find(kFeaturesWindow));
    }
    static int OpenDialogs() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CCloudnessDlg*>(window) && window->isVisible()) ++count;
        return count;
    }
    template <class T>
    static T* Control(QWidget* dialog, int id) {
        return dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    }
};

TEST_F(FeaturesWindowTest, RibbonButtonOpensOneWindowAndRaisesItAgain) {
    StartShell();
    CCloudnessDlg* first = OpenFromRibbon();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    EXPECT_EQ(OpenFromRibbon(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(OpenDialogs(), 1);

    // Closing destroys it; the next click makes a new one.
    QPointer<CCloudnessDlg> closed = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(ShellWindows().find(kFeaturesWindow), nullptr);
    ASSERT_NE(OpenFromRibbon(), nullptr);
    EXPECT_EQ(OpenDialogs(), 1);
}

// The device's mode 2 holds other features; loading it reads everything and the open window follows.
TEST_F(FeaturesWindowTest, ReadingTheDeviceRefreshesTheOpenWindow) {
    StartShell();
    CCloudnessDlg* dialog = OpenFromRibbon();
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(Control<CXBmpSlider>(dialog, 1043)->Pos(), 200);
    ASSERT_FALSE(Control<QCheckBox>(dialog, 1044)->isChecked());

    sim.Handle(ParameterWrite(14, 0, 321));  // exciter low frequency
    sim.Handle(ParameterWrite(4, 15, 0));    // music level control on
    sim.Handle(ParameterWrite(1, 13, 45));   // sub proportion
    sim.Handle(Bytes{0x04, 1});              // stored as mode 2
    ribbon().action(32911)->trigger();       // load mode 2
    ASSERT_TRUE(WaitForSync());

    EXPECT_EQ(Control<CXBmpSlider>(dialog, 1043)->Pos(), 321);
    EXPECT_EQ(Control<QLabel>(dialog, 1006)->text(), "321Hz");
    EXPECT_TRUE(Control<QCheckBox>(dialog, 1044)->isChecked());
    EXPECT_EQ(Control<CXBmpSlider>(dialog, 1050)->Pos(), 45);
    EXPECT_EQ(Control<QLabel>(dialog, 1011)->text(), "45%");
}

TEST_F(FeaturesWindowTest, LanguageSwitchRelabelsTheOpenWindow) {
    StartShell();
    CCloudnessDlg* dialog = OpenFromRibbon();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "特色功能");
    EXPECT_EQ(Control<QCheckBox>(dialog, 1045)->text(), "话筒低音增强");
    QTest::mouseClick(ribbon().elementAs<QToolButton>(kLanguageId), Qt::LeftButton);
    EXPECT_EQ(dialog->windowTitle(), "Features");
    EXPECT_EQ(Control<QCheckBox>(dialog, 1045)->text(), "Mic Max Bass");
    EXPECT_EQ(Control<QLabel>(dialog, 1137)->text(), "Release time");
}

}  // namespace
}  // namespace dsptune::testing
