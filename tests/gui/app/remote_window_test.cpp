// The remote window in the editor on the simulated processor: the ribbon button opens one window
// while a processor is connected, a key learned on the processor reaches the learn dialog through the
// view, an abandoned learn sends the cancel, and the status poll rests while the window is open.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "core/link/opcodes.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/settings/remote_dlg.h"
#include "gui/settings/remote_study_dlg.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// Drives the remote window through the shell: a click on the ribbon button opens it, a click on a
// key's button opens the learn dialog, and the simulated processor records what was sent. The
// tests compare three places, namely the dialog, the session's device state and the received
// payloads. StartShell() has to come first, since it builds the frame that holds the ribbon and
// forgets the start-up traffic.
class RemoteWindowTest : public ShellTest {
  protected:
    CRemoteDlg* OpenFromRibbon() {
        auto* button = ribbon().elementAs<QToolButton>(kRemoteId);
        EXPECT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        return qobject_cast<CRemoteDlg*>(ShellWindows().find(kRemoteWindow));
    }
    static int OpenWindows() {
        int count = 0;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<CRemoteDlg*>(window) && window->isVisible()) ++count;
        return count;
    }
    template <class T = QPushButton>
    static T* Control(QWidget* dialog, int id) {
        // Controls are found by object name, so id 1605 becomes "ctrl1605".
        return dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    }
};

TEST_F(RemoteWindowTest, RibbonButtonOpensOneWindowAndThePollRestsWhileItIsOpen) {
    StartShell();
    ASSERT_TRUE(session.link.pollAllowed);
    CRemoteDlg* first = OpenFromRibbon();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(session.link.pollAllowed);
    EXPECT_EQ(OpenFromRibbon(), first);
    EXPECT_EQ(OpenWindows(), 1);

    // The QPointer turns null when the window is really destroyed, which tells deletion from mere
    // hiding.
    QPointer<CRemoteDlg> closed = first;
    first->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    EXPECT_TRUE(session.link.pollAllowed);
}

TEST_F(RemoteWindowTest, NoWindowWithoutAProcessor) {
    StartShell();
    session.Close(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.link.connected; }));
    // OpenFromRibbon() also expects the button to be enabled, so without a link the click is
    // accepted but opens nothing.
    EXPECT_EQ(OpenFromRibbon(), nullptr);
}

TEST_F(RemoteWindowTest, TheKeyLearnedOnTheProcessorShowsInTheLearnDialog) {
    sim.SetRemoteCode(7, 0x0A);
    StartShell();
    CRemoteDlg* dialog = OpenFromRibbon();
    ASSERT_NE(dialog, nullptr);
    // The control id selects the key: 1605 sends key 7 here and 1599 sends key 1 below, that is,
    // id minus 1598.
    QTest::mouseClick(Control(dialog, 1605), Qt::LeftButton);
    QPointer<CRemoteStudyDlg> study = dialog->studyDialog();
    ASSERT_TRUE(study);
    auto* code = Control<QLineEdit>(study, CRemoteStudyDlg::kCode);
    // The isNull() test must come first: code is a child of the learn dialog and dies with it, so
    // reading its text afterwards would touch freed memory.
    ASSERT_TRUE(QTest::qWaitFor([&] { return study.isNull() || code->text() == "0A"; }, kSyncWaitMs));
    EXPECT_EQ(session.device.remote[7], 0x0A);
    EXPECT_EQ(Sent(op::kLearnKey, 2), (std::vector<Bytes>{{op::kLearnKey, 7}}));
    EXPECT_TRUE(Sent(op::kCancelLearn, 1).empty());
}

TEST_F(RemoteWindowTest, AnAbandonedLearnReachesTheProcessorAsCancel) {
    // With no key press simulated the learn stays pending, so the cancel button is clicked before
    // a code can arrive.
    sim.SetKeyPresses(false);
    StartShell();
    CRemoteDlg* dialog = OpenFromRibbon();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(Control(dialog, 1599), Qt::LeftButton);
    QPointer<CRemoteStudyDlg> study = dialog->studyDialog();
    ASSERT_TRUE(study);
    QTest::mouseClick(Control(study, CRemoteStudyDlg::kCancelId), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return study.isNull(); }));
    EXPECT_EQ(Sent(op::kLearnKey, 2), (std::vector<Bytes>{{op::kLearnKey, 1}}));
    // Payloads arrive padded with zeros; cutting them to one byte leaves the opcode for the
    // comparison.
    EXPECT_EQ(Sent(op::kCancelLearn, 1), (std::vector<Bytes>{{op::kCancelLearn}}));
}

}  // namespace
}  // namespace dsptune::testing
