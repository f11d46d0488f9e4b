// Offline work: the editor started with --offline (or switched with "Work offline") edits the image and
// its mode files without a processor and sends nothing; a processor connected later gets the offline
// parameters or gives its own, as the user chooses.
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/state/default_image.h"
#include "core/state/mode_file.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/ribbon_layout.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

constexpr uint8_t kOfflineGain = 160;  // the first band's gain low byte: 150 is 0 dB

class OfflineTest : public ShellTest {
  protected:
    // A mode file whose first EQ band differs from the factory image; named for slot 2, which offline
    // work never stores.
    QString WriteOfflineFile() {
        DeviceState device;
        device.identity.setProtocolVersion(20);
        BuildDefaultImage(device.image);
        std::copy_n(device.image.begin(), kEqBlockSize, device.eqBlock.begin());
        device.eqBlock[1] = kOfflineGain;
        const QString path = folder.filePath("m2 offline.mode");
        EXPECT_TRUE(SaveModeFile(device, path.toStdString()));
        return path;
    }
    void StartOffline() {
        frame = std::make_unique<CMainFrame>(session, StartConnection{StartConnection::Kind::kOffline, {}});
        QObject::connect(&frame->view(), &CTunerView::synchronized, [this] { ++synchronizations; });
        QSignalSpy attempted(&frame->view(), &CTunerView::connectAttempted);
        frame->show();
        ASSERT_TRUE(attempted.wait(5000));
        EXPECT_FALSE(attempted[0][0].toBool());
    }
    QToolButton* offlineButton() { return ribbon().elementAs<QToolButton>(kOfflineId); }

    QTemporaryDir folder;
};

TEST_F(OfflineTest, LoadFileAndSaveFileWorkWithoutAProcessorAndSendNothing) {
    const QString offlineFile = WriteOfflineFile();
    StartOffline();
    EXPECT_TRUE(view().offline());
    EXPECT_TRUE(offlineButton()->isChecked());

    chosenFile = offlineFile;
    QTest::mouseClick(ribbon().elementAs<QToolButton>(kOpenIds[1]), Qt::LeftButton);
    EXPECT_EQ(session.device.image[1], kOfflineGain);
    chosenFile = folder.filePath("saved.mode");
    QTest::mouseClick(ribbon().elementAs<QToolButton>(kSaveIds[1]), Qt::LeftButton);
    QFile saved(chosenFile);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    ASSERT_EQ(bytes.size(), qsizetype(kModeFileSize));
    EXPECT_EQ(uint8_t(bytes[60 + 1]), kOfflineGain);

    QTest::qWait(300);
    for (const auto& p : prompts) ADD_FAILURE() << p.text.toStdString();
    EXPECT_FALSE(session.link.connected);
    EXPECT_TRUE(sim.Received().empty());
}

// Leaving offline work connects the device; the answer decides whose parameters both sides hold after.
TEST_F(OfflineTest, ConnectingAfterOfflineWorkAsksWhichWayTheParametersGo) {
    const QString offlineFile = WriteOfflineFile();
    const uint8_t processorGain = sim.image()[1];
    ASSERT_NE(processorGain, kOfflineGain);
    for (const bool write : {false, true}) {
        StartOffline();
        view().modeFiles().openDocument(offlineFile);
        ASSERT_EQ(session.device.image[1], kOfflineGain);
        prompts.clear();
        answers = {write ? QMessageBox::Yes : QMessageBox::No};
        QTest::mouseClick(offlineButton(), Qt::LeftButton);
        ASSERT_TRUE(WaitForSync()) << write;
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_TRUE(prompts[0].text.contains("离线")) << prompts[0].text.toStdString();
        EXPECT_FALSE(view().offline());
        EXPECT_FALSE(offlineButton()->isChecked());
        EXPECT_EQ(session.device.image[1], write ? kOfflineGain : processorGain) << write;
        EXPECT_EQ(sim.image()[1], write ? kOfflineGain : processorGain) << write;
        EXPECT_EQ(Sent(0x32, 1).size(), write ? 1u : 0u);  // the write's store of the image
        EXPECT_TRUE(Sent(0x03, 1).empty());                // no slot from the file's name
        frame.reset();
        sim.ClearReceived();
    }
}

TEST_F(OfflineTest, WorkingOfflineEndsTheLinkTellingTheDeviceAndFindingNoneKeepsOffline) {
    StartShell();
    QTest::mouseClick(offlineButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !session.link.connected; }, 5000));
    EXPECT_FALSE(Sent(0x8A, 1).empty());  // the PC leaves (opcode 138)
    EXPECT_TRUE(view().offline());
    EXPECT_TRUE(offlineButton()->isChecked());

    session.usb().SetHidBackend(nullptr);  // no device any more
    QTest::mouseClick(offlineButton(), Qt::LeftButton);
    EXPECT_TRUE(view().offline());
    EXPECT_TRUE(offlineButton()->isChecked());
}

}  // namespace
}  // namespace dsptune::testing
