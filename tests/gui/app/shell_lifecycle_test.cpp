// Start-up, device changes, the version check of message 1002 and the single-instance rule.
#include <QDir>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include "core/state/session_events.h"
#include "core/state/synchronize.h"
#include "gui/app/notice_window.h"
#include "gui/app/single_instance.h"
#include "gui/app/sync_dialog.h"
#include "gui/app/tuner_app.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// Drives the shell against a simulated device and checks the recorded prompts, status bar,
// dialogs, link state and frames sent. Events enter through the simulated hid and sim, the slots
// of view(), or session.events(). Their effects may arrive later through the event loop, so the
// tests poll with qWaitFor instead of checking at once. The last two tests start several claimants
// of one instance key within one process.
TEST_F(ShellTest, DeviceOfAnotherProtocolVersionShowsOneMismatchBoxAndIsDisconnected) {
    sim.SetProtocolVersion(17);
    // While the box is open a second 1002 of the same kind shows nothing.
    onPrompt = [this](const PromptRequest&) {
        // The size check lets the hook inject its second report once. If that report did open a
        // box, the hook would not recurse and the count below would be 2.
        if (prompts.size() == 1)
            view().onSyncDone({SyncDirection::kRead, SyncOutcome(SyncResult::kVersionMismatch)});
    };
    StartShell(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.empty(); }, kSyncWaitMs));
    EXPECT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].title, "错误");
    EXPECT_EQ(prompts[0].text, "E:ROWAN_11 通信版本不匹配!");
    EXPECT_FALSE(session.link.connected);
    EXPECT_FALSE(view().pollTimersActive());
    EXPECT_EQ(Sent(0x8A, 1).size(), 1u);
    EXPECT_EQ(Sent(0x7F, 1).size(), 2u);  // one identity retry
}

TEST_F(ShellTest, OnlyTheOpenDeviceRemovalEndsTheConnectionAndArrivalReconnects) {
    StartShell();
    view().onDeviceRemoval("/dev/hidraw-other");
    EXPECT_TRUE(session.link.connected);

    // Here the loss comes from the simulated bus and not from a direct call to the slot, so the
    // test has to wait until it is noticed.
    hid.SetPresent(false);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !session.link.connected; }, kSyncWaitMs));
    EXPECT_FALSE(view().pollTimersActive());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "设备已断开!");  // the balloon without a tray

    hid.SetPresent(true);
    ASSERT_TRUE(WaitForSync());
    EXPECT_TRUE(session.link.connected);
    EXPECT_TRUE(view().pollTimersActive());
}

TEST_F(ShellTest, AnArrivalWhileConnectedIsIgnored) {
    StartShell();
    view().onDeviceArrival();
    // Nothing signals that an arrival was ignored. The wait gives a wrongly started
    // synchronisation 50 ms to open its dialog or send a frame.
    QTest::qWait(50);
    EXPECT_FALSE(IsSyncDialogShown());
    EXPECT_TRUE(Sent(0x80, 1).empty());
    EXPECT_TRUE(session.link.connected);
}

TEST_F(ShellTest, HostMessagesReportTimeoutAndBusyHost) {
    StartShell();
    session.events()->HostTimeout();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.empty(); }, 1000));
    EXPECT_EQ(prompts[0].text, "主机超时，网络断开!");

    // The dialog is opened first so that the busy report has something to close; without it the
    // wait below would pass at once.
    ShowSyncDialog();
    session.events()->HostBusy();
    ASSERT_TRUE(QTest::qWaitFor([] { return !IsSyncDialogShown(); }, 1000));
    ASSERT_NE(NoticeWindow(), nullptr);
    EXPECT_EQ(NoticeWindow()->text(), "主机已连接其他设备，请先断开!");
    EXPECT_EQ(NoticeWindow()->timeout(), 3000);
}

TEST_F(ShellTest, StartUpConnectsReadsEverythingAndStartsPolling) {
    StartShell(false);
    ASSERT_TRUE(WaitForSync());
    EXPECT_TRUE(session.link.sessionReady);
    // The count is exact, so a repeated or skipped image request during the start-up read fails
    // here.
    EXPECT_EQ(Sent(0x30, 4).size(), 63u);
    EXPECT_TRUE(view().pollTimersActive());
    EXPECT_FALSE(view().connectNoticePending());
    EXPECT_EQ(frame->statusBar()->currentMessage(), "设备已连接，同步中……");
    EXPECT_EQ(frame->windowTitle(), "效果器调音软件v1.4.3");
    EXPECT_GE(frame->minimumWidth(), CMainFrame::kMinimumWidth);
    frame->resize(800, 500);
    EXPECT_GE(frame->width(), CMainFrame::kMinimumWidth);
    EXPECT_GE(frame->height(), CMainFrame::kMinimumHeight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Sent(0x0E, 1).empty(); }, 5000));
}

TEST_F(ShellTest, SecondStartRaisesTheFirstWindowAndEnds) {
    AppOptions options;
    // The process id keeps the key apart from that of an editor or another test run active on the
    // same machine.
    options.instanceKey = QStringLiteral("dsptune-test-%1").arg(QCoreApplication::applicationPid());
    CTunerApp first(options);
    ASSERT_TRUE(first.start());
    first.frame()->showMinimized();
    ASSERT_TRUE(first.frame()->isMinimized());

    // dsptune FILE while an editor runs: the file is passed on and the first editor opens it (a file
    // that is not there shows its box there).
    AppOptions later = options;
    later.documents = {QStringLiteral("no such preset.mode")};
    CTunerApp second(later);
    EXPECT_FALSE(second.start());
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.frame(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !first.frame()->isMinimized(); }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.empty(); }, 5000));
    EXPECT_EQ(prompts[0].text, "文件不存在！");
}

TEST(SingleInstance, ALaterStartPassesItsFilesOnAsAbsolutePaths) {
    const QString key = QStringLiteral("dsptune-test-files-%1").arg(QCoreApplication::applicationPid());
    CSingleInstance first(key);
    ASSERT_EQ(first.claim(), CSingleInstance::Claim::kFirst);
    QSignalSpy raised(&first, &CSingleInstance::raiseRequested);
    CSingleInstance second(key);
    // The relative name is resolved against the directory of the start that passes it on, since
    // the receiving process may run in another one. The absolute path, with its space, must arrive
    // unchanged.
    EXPECT_EQ(second.claim({"a.mode", "/tmp/b c.mode"}), CSingleInstance::Claim::kRaisedOther);
    ASSERT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised[0][0].toStringList(),
              (QStringList{QDir::current().absoluteFilePath("a.mode"), "/tmp/b c.mode"}));
    // The first instance still holds the key; the second, though alive, did not take it over.
    CSingleInstance third(key);
    EXPECT_EQ(third.claim(), CSingleInstance::Claim::kRaisedOther);
    ASSERT_TRUE(raised.wait(5000));
    EXPECT_EQ(raised[1][0].toStringList(), QStringList{});  // only raised
}

}  // namespace
}  // namespace dsptune::testing
