// Mode slots and mode files from the ribbon, against the simulated processor.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "core/state/device_state.h"
#include "core/state/mode_file.h"
#include "gui/app/app_settings.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/notice_window.h"
#include "gui/app/sync_dialog.h"
#include "gui/shared/profile.h"
#include "gui/widgets/ribbon_app_menu.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// These tests trigger slot and file commands and follow them through three stages: the question
// put to the user, the messages reaching the simulated processor, and the state left in
// session.link, the profile and the file. The fixture records message boxes in prompts, replies to
// them from answers, and hands chosenFile to file dialogs. Commands that start a synchronisation
// are followed by WaitForSync before the messages are read. Prompts and sent messages pile up, so
// loops clear them before each case. NoticeText gives an empty string when no notice window
// exists.
QString NoticeText() {
    return NoticeWindow() ? NoticeWindow()->text() : QString();
}

// A mode file of the current image whose header carries another version.
void WriteModeFileOfVersion(DeviceState& device, const QString& path, uint8_t version) {
    // Saving first gives a complete, valid file, so the version byte overwritten below is the one
    // thing that can differ from a good file.
    ASSERT_TRUE(SaveModeFile(device, path.toStdString()));
    QFile file(path);
    // ReadWrite keeps the content and starts at offset 0, where the version lies. Opening with
    // WriteOnly would empty the file.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.write(reinterpret_cast<const char*>(&version), 1);
}

TEST_F(ShellTest, LoadingASlotWithUnsavedChangesAsksFirst) {
    StartShell();
    session.link.parametersModified = true;
    // No answer has been set for this first question, and the load must not go ahead: the
    // processor receives nothing.
    ribbon().action(32911)->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "参数已更改，确定要直接载入模式二?");
    EXPECT_EQ(prompts[0].title, "信息");
    EXPECT_TRUE(sim.Received().empty());

    answers = {QMessageBox::Yes};
    ribbon().action(32911)->trigger();
    ASSERT_TRUE(WaitForSync());
    ASSERT_FALSE(Sent(0x05, 2).empty());
    // Slots count from 0 in the messages and in currentModeSlot, so the second mode is slot 1.
    EXPECT_EQ(Sent(0x05, 2).front(), (Bytes{0x05, 1}));
    EXPECT_EQ(session.link.currentModeSlot, 1);
}

TEST_F(ShellTest, StoringToASlotAsksThenStoresAndTellsTheUserInTheirLanguage) {
    StartShell();
    const struct {
        int language;
        QMessageBox::StandardButton answer;
        const char* question;
        const char* notice;
    } cases[] = {
        {0, QMessageBox::No, "确定要保存至机器模式三?", ""},
        {0, QMessageBox::Yes, "确定要保存至机器模式三?", "正在储存模式三,请稍等"},
        {1, QMessageBox::Yes, "Save to machine mode 3?", "Saving Mode 3 ……"},
    };
    for (const auto& c : cases) {
        SetLanguageIndex(c.language);
        if (NoticeWindow()) NoticeWindow()->close();
        // A closed notice waiting for deferred deletion could still be found by NoticeText.
        // Sending those events now removes it, so that text from the previous case cannot satisfy
        // this one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A stored case clears the flag and moves to slot 2, so both are set again for each case.
        // After No they must still read modified and slot 0.
        session.link.parametersModified = true;
        session.link.currentModeSlot = 0;
        prompts.clear();
        answers = {c.answer};
        ClearSent();
        ribbon().action(32916)->trigger();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, QString::fromUtf8(c.question));
        EXPECT_EQ(prompts[0].buttons, QMessageBox::Yes | QMessageBox::No);
        const bool stored = c.answer == QMessageBox::Yes;
        // Mode three is slot 2. After No, not one store message may have gone out.
        EXPECT_EQ(Sent(0x04, 2), (stored ? std::vector<Bytes>{{0x04, 2}} : std::vector<Bytes>{}));
        EXPECT_EQ(session.link.parametersModified.load(), !stored);
        EXPECT_EQ(session.link.currentModeSlot, stored ? 2 : 0);
        // The notice follows the store once the device has had its time.
        if (stored) {
            ASSERT_TRUE(QTest::qWaitFor([] { return !NoticeText().isEmpty(); }, kSyncWaitMs));
        }
        EXPECT_EQ(NoticeText(), QString::fromUtf8(c.notice));
        if (stored) {
            EXPECT_EQ(NoticeWindow()->timeout(), 2500);
        }
    }
}

TEST_F(ShellTest, ResettingASlotAsksNothingAndReadsTheDeviceAgain) {
    StartShell();
    view().onCommand(32825);
    ASSERT_TRUE(WaitForSync());
    EXPECT_TRUE(prompts.empty());
    ASSERT_FALSE(Sent(0x06, 2).empty());
    // The message names slot 2, and the slot becomes the current one as well.
    EXPECT_EQ(Sent(0x06, 2).front(), (Bytes{0x06, 2}));
    // Reading the whole device again takes 63 requests, the same number as the 0x31 messages that
    // write a mode file.
    EXPECT_EQ(Sent(0x30, 1).size(), 63u);
    EXPECT_EQ(session.link.currentModeSlot, 2);
}

TEST_F(ShellTest, MachineResetAsksThenResetsTheDeviceAndTheLinkOptions) {
    StartShell();
    // A changed option byte shows what each answer does: No must leave the 0 in place, Yes must
    // bring back all the defaults.
    QtOption()[0] = 0;
    // No comes first, so its checks see untouched options, and the checks after the loop see the
    // result of Yes.
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        prompts.clear();
        answers = {answer};
        ClearSent();
        ribbon().elementAs<QToolButton>(32811)->click();
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].text, "您确定要将机器复位吗? \n机器复位后请手动重启机器.");
        EXPECT_EQ(prompts[0].title, "提示");
        const bool reset = answer == QMessageBox::Yes;
        EXPECT_EQ(Sent(0x68, 2), (reset ? std::vector<Bytes>{{0x68, 0xAA}} : std::vector<Bytes>{}));
        // The length is given because the bytes contain zeros; without it the array would end at
        // the first one.
        EXPECT_EQ(QtOption(), reset ? DefaultQtOption() : QByteArray("\x00\x01\x01\x00\x00\x00\x00\x00", 8));
    }
    // Read through a separate QSettings object, which shows that the defaults were stored and not
    // just changed in memory.
    EXPECT_EQ(QSettings(kSettingsOrganization, kSettingsApplication).value("QtOption").toByteArray(),
              DefaultQtOption());
    EXPECT_EQ(NoticeText(), "请手动重启……");
    EXPECT_EQ(NoticeWindow()->timeout(), 10000);
}

TEST_F(ShellTest, SlotCommandsAndMachineResetDoNothingWithoutADevice) {
    // The device has to be absent before the shell starts, or the editor would connect to it.
    hid.SetPresent(false);
    StartShell(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !view().pollTimersActive() && !session.link.connected; }, 1000));
    // With unsaved changes a slot load normally asks first, so an empty prompt list shows that the
    // command stopped before its question.
    session.link.parametersModified = true;
    for (int id : {32910, 32914, 32823, 32811}) view().onCommand(id);
    EXPECT_TRUE(prompts.empty());
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_FALSE(IsSyncDialogShown());
}

TEST_F(ShellTest, OpeningAnM2FileWritesTheImageThenSelectsAndStoresSlotTwo) {
    StartShell();
    QTemporaryDir folder;
    // The M2 at the start of the name is what selects slot two, sent as slot 1 in the last two
    // messages.
    chosenFile = folder.filePath("M2 Movie.mode");
    ASSERT_TRUE(SaveModeFile(session.device, chosenFile.toStdString()));
    ClearSent();

    QTest::mouseClick(ribbon().elementAs<QToolButton>(32827), Qt::LeftButton);
    ASSERT_TRUE(WaitForSync());
    const std::vector<Bytes> sent = SentWithoutPolls(2);
    // Needed before the indexing below: size() is unsigned, so subtracting 3 from a smaller size
    // would wrap to a huge index.
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Sent(0x31, 1).size(), 63u);
    // The end of the sequence is fixed: 0x32 after the image blocks, then the slot is selected
    // with 0x03, then stored with 0x04. The slot must not be stored before the image has arrived.
    EXPECT_EQ(sent[sent.size() - 3][0], 0x32);
    EXPECT_EQ(sent[sent.size() - 2], (Bytes{0x03, 1}));
    EXPECT_EQ(sent[sent.size() - 1], (Bytes{0x04, 1}));
    ASSERT_FALSE(RecentFiles().isEmpty());
    EXPECT_EQ(QFileInfo(RecentFiles().front()).fileName(), "M2 Movie.mode");
    EXPECT_EQ(ribbon().applicationMenu()->recentFiles(), RecentFiles());
}

// A file of another version, one too short or too long for a whole parameter set, one whose records are
// broken, and a folder: one box each, with its own text; a file that cannot be opened: the open-error box,
// then the version box. Nothing is written.
TEST_F(ShellTest, AnUnloadableFileIsRefusedAndLeavesNoSlotToStore) {
    StartShell();
    QTemporaryDir folder;
    // The name has the slot form of the M2 file above, so the test can show that a refused file
    // leaves no slot waiting to be stored.
    chosenFile = folder.filePath("m3 party.mode");
    struct Box {
        QString text;
        QString title;
        QMessageBox::Icon icon;
    };
    const Box otherVersion{"Mode file version not support!", "Info", QMessageBox::Information};
    const auto info = [](const QString& text) { return Box{text, "Info", QMessageBox::Information}; };
    struct Case {
        std::function<void()> write;
        std::vector<Box> boxes;
    };
    // The cases share one path and run in this order: each starts from what the one before left
    // there. The folder replaces the damaged file, and removing the folder leaves nothing to open
    // in the last case.
    const Case cases[] = {
        {[&] { WriteModeFileOfVersion(session.device, chosenFile, 17); }, {otherVersion}},
        {[&] {
             // Version 20 is the one a saved file carries, so the header passes and the length is
             // what gets the file refused.
             WriteModeFileOfVersion(session.device, chosenFile, 20);
             QFile(chosenFile).resize(100);
         },
         {info("Mode file is truncated: 100 of 3578 bytes:\n" + chosenFile)}},
        {[&] {
             WriteModeFileOfVersion(session.device, chosenFile, 20);
             // Twice the full length gives the 7156 bytes named in the message.
             QFile(chosenFile).resize(2 * 3578);
         },
         {info("Mode file is too long: 7156 bytes, a mode file has 3578: " + chosenFile)}},
        {[&] {
             WriteModeFileOfVersion(session.device, chosenFile, 20);
             QFile file(chosenFile);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             // The image starts 60 bytes into the file, so image offset 1424 is file byte 1484.
             // The message shows the same distance: image offset 3333 is file byte 3393. Written
             // as a byte, 200 is 0xC8.
             file.seek(60 + 1424);  // the first record claims 200 words
             file.write("\xC8", 1);
         },
         {info("Mode file is damaged: its parameter records break at image offset 3333 (file byte 3393): " +
               chosenFile)}},
        {[&] {
             // The file from the previous case has to go first, since mkdir fails while the name
             // is taken.
             QFile::remove(chosenFile);
             ASSERT_TRUE(QDir().mkdir(chosenFile));
         },
         {info("Can't load " + chosenFile + ": it is a directory, not a mode file")}},
        {[&] { ASSERT_TRUE(QDir().rmdir(chosenFile)); },
         {{"Can't write to file:\n" + chosenFile + "\nProbaby it is write protected.", "Can't write to file",
           QMessageBox::Warning},
          otherVersion}},
    };
    for (const Case& c : cases) {
        c.write();
        // Copied after the file is prepared and before it is opened, so any part of a refused file
        // that reached the device image would show.
        const Image before = session.device.image;
        prompts.clear();
        ClearSent();

        QTest::mouseClick(ribbon().elementAs<QToolButton>(32827), Qt::LeftButton);
        // Checks the number of boxes before the loop indexes them. Their order counts too: for the
        // missing file the open error comes before the version box.
        ASSERT_EQ(prompts.size(), c.boxes.size()) << c.boxes[0].text.toStdString();
        for (size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_EQ(prompts[i].text, c.boxes[i].text);
            EXPECT_EQ(prompts[i].title, c.boxes[i].title);
            EXPECT_EQ(prompts[i].icon, c.boxes[i].icon);
        }
        EXPECT_EQ(session.device.image, before);
        EXPECT_TRUE(Sent(0x31, 1).empty());

        // The next synchronisation stores into no slot on the file's behalf.
        ribbon().action(32910)->trigger();
        // The check needs a finished synchronisation, because a slot left over from the file would
        // be selected and stored at its end.
        ASSERT_TRUE(WaitForSync());
        EXPECT_TRUE(Sent(0x03, 2).empty());
        EXPECT_TRUE(Sent(0x04, 2).empty());
    }
}

// A target that may not be written: the slot is stored, the file is kept and the write box names it.
TEST_F(ShellTest, SavingOverAWriteProtectedFileShowsTheWriteBox) {
    StartShell();
    QTemporaryDir folder;
    chosenFile = folder.filePath("locked.mode");
    {
        // The inner scope closes the file, so the text is on disk before write permission is taken
        // away.
        QFile file(chosenFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    }
    // The permission bits stop an ordinary user; a process running as root could write all the
    // same and no box would appear.
    QFile::setPermissions(chosenFile, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    session.link.currentModeSlot = 1;

    QTest::mouseClick(ribbon().elementAs<QToolButton>(32828), Qt::LeftButton);
    ASSERT_EQ(prompts.size(), 1u);
    // 13 is EACCES, the system's error for denied permission.
    EXPECT_EQ(prompts[0].text,
              "Errcode=13,Can't write to file:\n" + chosenFile + "\nProbaby it is write protected.");
    EXPECT_EQ(prompts[0].title, "Can't write to file");
    EXPECT_EQ(prompts[0].icon, QMessageBox::Warning);
    // The slot is stored on the device even though writing the file fails.
    EXPECT_EQ(Sent(0x04, 2), (std::vector<Bytes>{{0x04, 1}}));
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The old content must survive, so the target may not be emptied before it is known to be
    // writable.
    EXPECT_EQ(file.readAll(), "old");
    EXPECT_FALSE(RecentFiles().contains(chosenFile));
}

TEST_F(ShellTest, SavingStoresTheCurrentSlotThenWritesTheWholeFile) {
    StartShell();
    QTemporaryDir folder;
    chosenFile = folder.filePath("evening.mode");
    session.link.currentModeSlot = 3;
    session.link.parametersModified = true;

    QTest::mouseClick(ribbon().elementAs<QToolButton>(32828), Qt::LeftButton);
    ASSERT_EQ(fileRequests.size(), 1u);
    // The recorded request shows that a save dialog was used and which name it offered.
    EXPECT_TRUE(fileRequests[0].save);
    EXPECT_EQ(fileRequests[0].defaultName, "name");
    EXPECT_EQ(Sent(0x04, 2), (std::vector<Bytes>{{0x04, 3}}));
    EXPECT_FALSE(session.link.parametersModified);
    QFile file(chosenFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    EXPECT_EQ(saved.size(), 3578);
    // The version is the first four bytes with the lowest first: 0x14 is 20.
    EXPECT_TRUE(saved.startsWith(QByteArray("\x14\x00\x00\x00", 4)));
    ASSERT_FALSE(RecentFiles().isEmpty());
    EXPECT_EQ(QFileInfo(RecentFiles().front()).fileName(), "evening.mode");
}

// Recent files, the command line and the shell: only an existing .mode file (any case) while a
// device is connected is loaded and written, and its name selects no slot.
TEST_F(ShellTest, DocumentOpenLoadsOnlyAnExistingModeFileWhileConnected) {
    StartShell();
    QTemporaryDir folder;
    const QString mode = folder.filePath("M1 PARTY.MODE");
    ASSERT_TRUE(SaveModeFile(session.device, mode.toStdString()));
    const QString text = folder.filePath("notes.txt");
    // The file only has to exist; it is then passed over for its ending and, unlike the missing
    // file, without a box.
    QFile(text).open(QIODevice::WriteOnly);
    const struct {
        QString path;
        bool connected;
        const char* prompt;
        bool written;
    } cases[] = {
        {folder.filePath("gone.mode"), true, "文件不存在！", false},
        {text, true, nullptr, false},
        {mode, true, nullptr, true},
        {mode, false, nullptr, false},
    };
    for (const auto& c : cases) {
        // The connection is not opened again, so the disconnected case has to be the last one.
        if (!c.connected) session.usb().Close(false);
        prompts.clear();
        ClearSent();
        view().modeFiles().openDocument(c.path);
        if (c.prompt) {
            ASSERT_EQ(prompts.size(), 1u) << c.path.toStdString();
            EXPECT_EQ(prompts[0].text, QString::fromUtf8(c.prompt));
            EXPECT_EQ(prompts[0].title, "文件打开错误");
        } else {
            EXPECT_TRUE(prompts.empty()) << c.path.toStdString();
        }
        // The sync dialog is already up when openDocument returns, which tells a started load from
        // an ignored one before any waiting.
        EXPECT_EQ(IsSyncDialogShown(), c.written) << c.path.toStdString();
        if (c.written) {
            ASSERT_TRUE(WaitForSync());
            EXPECT_EQ(Sent(0x31, 1).size(), 63u);
            // The name begins with M1, yet no slot may be selected when a file is opened this way.
            EXPECT_TRUE(Sent(0x03, 2).empty());
        } else {
            EXPECT_TRUE(Sent(0x31, 1).empty()) << c.path.toStdString();
        }
    }
}

TEST_F(ShellTest, OpeningWhileDisconnectedOnlyShowsTheNotice) {
    StartShell(false);
    session.usb().Close(false);
    QTest::mouseClick(ribbon().elementAs<QToolButton>(32881), Qt::LeftButton);
    // The command must stop before the file dialog, so no request is recorded.
    EXPECT_TRUE(fileRequests.empty());
}

TEST_F(ShellTest, ClosingWithChangedParametersOffersToSave) {
    StartShell();
    // Cancel comes first because the window stays open after it; Yes closes the frame, so no case
    // could follow.
    const struct {
        QMessageBox::StandardButton answer;
        bool closes;
    } cases[] = {{QMessageBox::Cancel, false}, {QMessageBox::Yes, true}};
    for (const auto& c : cases) {
        session.link.parametersModified = true;
        prompts.clear();
        answers = {c.answer};
        chosenFile.clear();  // Yes, then the file dialog is cancelled
        ClearSent();
        // close() returns false when the window refuses to close, as it must after Cancel.
        EXPECT_EQ(frame->close(), c.closes);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].title, "保存?");
        EXPECT_EQ(prompts[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // With no file chosen, the current slot is not stored either.
        EXPECT_TRUE(Sent(0x04, 2).empty());
        EXPECT_EQ(frame->isVisible(), !c.closes);
        EXPECT_EQ(session.link.connected.load(), !c.closes);
    }
    // Counted over both cases: Cancel never reaches the file dialog, so the single request belongs
    // to Yes.
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].defaultName, "preset");
    // The list was last cleared before the Yes case, so this is the one leave message, opcode 138,
    // sent as the editor closes.
    EXPECT_EQ(Sent(0x8A, 1).size(), 1u);
}

}  // namespace
}  // namespace dsptune::testing
