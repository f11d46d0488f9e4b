// How the editor ends a synchronisation that did not complete: an incomplete read keeps what the
// editor shows and warns; a connection lost during the read is reported as such and let go.
#include <QTest>
#include <chrono>
#include <thread>

#include "core/state/session_events.h"
#include "gui/app/sync_dialog.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

constexpr int kMicVolumeSlider = 32829;  // the ribbon's microphone volume

TEST_F(ShellTest, AnIncompleteReadKeepsThePreviousImageAndWarns) {
    StartShell();
    QSlider* volume = slider(kMicVolumeSlider);
    ASSERT_NE(volume, nullptr);
    const int shown = volume->value();
    const Image before = session.device.image;
    ShowSyncDialog({}, frame.get());

    // As a synchronisation worker reports the end of a read that left two chunks missing.
    std::thread worker([this] {
        session.events()->SyncFinished({SyncDirection::kRead, SyncOutcome::Incomplete({0x0230, 0x0268})});
    });
    worker.join();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.empty(); }, kSyncWaitMs));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "读取设备参数不完整，已保留原有参数！未收到的数据块：0x0230, 0x0268");
    EXPECT_EQ(prompts[0].title, "警告");
    EXPECT_EQ(prompts[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(IsSyncDialogShown());
    EXPECT_EQ(session.device.image, before);
    EXPECT_EQ(volume->value(), shown);
    EXPECT_EQ(synchronizations, 1);  // the start-up read only
    EXPECT_TRUE(session.link.connected);
    EXPECT_TRUE(view().pollTimersActive());
}

TEST_F(ShellTest, AConnectionLostDuringTheReadIsReportedInsteadOfAVersionMismatch) {
    sim.SetReplyDelay(std::chrono::milliseconds(20));  // the read lasts long enough to be cut short
    StartShell(false);
    // The first image request has reached the device: the read is under way.
    const auto reading = [&] {
        for (const Bytes& payload : sim.Received())
            if (payload[0] == 0x30) return true;
        return false;
    };
    ASSERT_TRUE(QTest::qWaitFor(reading, kSyncWaitMs));
    view().onDeviceRemoval(session.usb().DevicePath());  // as the device watcher reports it
    ASSERT_TRUE(QTest::qWaitFor([&] { return !prompts.empty(); }, kSyncWaitMs));
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "与设备的连接已断开!");
    EXPECT_EQ(prompts[0].title, "错误");
    EXPECT_EQ(prompts[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(session.link.connected);
    EXPECT_FALSE(view().pollTimersActive());
    EXPECT_FALSE(IsSyncDialogShown());
    EXPECT_EQ(synchronizations, 0);
}

}  // namespace
}  // namespace dsptune::testing
