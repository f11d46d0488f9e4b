// The remote window and its learn dialog on their own against the capturing USB device: the learn
// request, the reported code shown with two hex digits, the self-closing learn dialog, abandoning,
// Apply, the remote files, the status poll resting while the window exists, and captions that fit.
#include "gui/settings/remote_dlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/link/opcodes.h"
#include "core/settings/remote_file.h"
#include "core/settings/remote_keys.h"
#include "gui/settings/remote_study_dlg.h"
#include "gui/shared/language.h"
#include "support/captured_link.h"
#include "support/scratch_folder.h"

namespace dsptune::testing {
namespace {

namespace fs = std::filesystem;

// The owner the editor is: the processor's report goes to the open remote window.
class ForwardingEvents : public RecordedEvents {
  public:
    // The base class records the value first, so tests can still inspect it, and the window is
    // told second. With no window set, a report is recorded and goes no further.
    void RemoteProgress(uint8_t value) override {
        RecordedEvents::RemoteProgress(value);
        if (dialog) dialog->onRemoteProgress(value);
    }
    // Not owned. SetUp fills it once the window exists, and it must be cleared before that window
    // is destroyed, or the next report would call into a dead object.
    CRemoteDlg* dialog = nullptr;
};

class RemoteDlgTest : public ::testing::Test {
  protected:
    // The order matters: language, link and poll flag are settled before the window is built,
    // because its constructor already acts on them. The poll test, for one, expects the flag to be
    // off straight after construction.
    void SetUp() override {
        SetLanguageIndex(1);
        load_language_table();
        session.usb().AttachWriter(&usb);
        session.SetEvents(&events);
        session.link.connected = true;
        session.link.pollAllowed = true;
        dialog = std::make_unique<CRemoteDlg>(session, Shell());
        events.dialog = dialog.get();
        dialog->show();
    }
    // The forwarding pointer goes first, then the window, then the session's pointers to usb and
    // events. Those two members are declared after the session and so die before it; detaching
    // them here keeps the session from holding dangling pointers while it is destroyed.
    void TearDown() override {
        events.dialog = nullptr;
        dialog.reset();
        session.link.connected = false;
        session.usb().AttachWriter(nullptr);
        session.SetEvents(nullptr);
        SetLanguageIndex(0);
        load_language_table();
    }
    // Stands in for the message boxes and the file chooser: each callback notes its arguments in
    // the fixture, and the chooser answers at once with whatever the test put in chosen. The
    // lambdas capture the fixture, so the window must not outlive it.
    RemoteDlgShell Shell() {
        return {
            .notice = [this](const QString& text, int ms) { notices.emplace_back(text, ms); },
            .chooseFile =
                [this](bool save) {
                    fileDialogs.push_back(save);
                    return chosen;
                },
            .warn = [this](const QString& text, const QString& title) { warnings.emplace_back(text, title); },
        };
    }
    // Looks a control up by its object name, such as ctrl1605, anywhere below the given widget.
    // The parent is a parameter so that the same lookup serves the learn dialog too. It yields
    // null when the name or the type T does not match.
    template <class T = QPushButton>
    static T* Control(QWidget* dialog, int id) {
        return dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    }
    void Click(int id) { QTest::mouseClick(Control(dialog.get(), id), Qt::LeftButton); }
    // What the processor reports for a learned key, as the reader thread hands it over.
    void Report(uint8_t key, uint8_t code) {
        // The opcode sits at index 1, the key at 3 and the code at 4, so Report(7, 0x45) hands
        // over 00, the opcode, 00, 07, 45.
        const uint8_t m[] = {0x00, op::kLearnKey, 0x00, key, code};
        session.OnMessage(m, sizeof m);
    }
    // The tests compare only the first n bytes of what was sent: 1 gives the bare opcode, 2 adds
    // the key, and 31 covers the opcode plus the whole block.
    std::vector<Bytes> Payloads(size_t n) const { return usb.Payloads(n); }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const fs::path path = scratch.path() / name;
        // The stream is a temporary that dies at the end of this statement, so the file is flushed
        // and closed before its path is handed to the window.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path.string();
    }
    // Only builds the name and creates nothing, which is what lets a test point at a file that
    // does not exist.
    QString Path(const std::string& name) const {
        return QString::fromStdString((scratch.path() / name).string());
    }

    // Must stay ahead of usb, whose initializer takes session.link; members are built in the order
    // they are declared.
    Session session;
    CapturedUsb usb{session.link};
    ForwardingEvents events;
    std::unique_ptr<CRemoteDlg> dialog;
    std::vector<std::pair<QString, int>> notices;
    std::vector<std::pair<QString, QString>> warnings;
    std::vector<bool> fileDialogs;
    QString chosen;
    ScratchFolder scratch;
};

TEST_F(RemoteDlgTest, LearningShowsTheReportedCodeWithTwoHexDigitsAndClosesItself) {
    // 0x0A and 0x00 prove the leading zero, 0xFF the upper end of a byte.
    const struct {
        uint8_t code;
        const char* shown;
    } cases[] = {{0x45, "45"}, {0x0A, "0A"}, {0x00, "00"}, {0xFF, "FF"}};
    for (const auto& c : cases) {
        usb.Clear();
        Click(1605);  // key 7, Right
        EXPECT_EQ(Payloads(2), (std::vector<Bytes>{{op::kLearnKey, 7}}));
        // The guarded pointer turns null when the dialog is deleted, not merely hidden, and the
        // wait further down relies on that.
        QPointer<CRemoteStudyDlg> study = dialog->studyDialog();
        ASSERT_TRUE(study);
        EXPECT_TRUE(study->isVisible());
        EXPECT_EQ(Control<QLabel>(study, CRemoteStudyDlg::kLearningText)->text(), "Learning key:Rgith");
        EXPECT_TRUE(Control(study, CRemoteStudyDlg::kCancelId)->isVisible());
        EXPECT_FALSE(Control(study, CRemoteStudyDlg::kCloseId)->isVisible());

        Report(7, c.code);
        EXPECT_EQ(session.device.remote[7], c.code);
        // The code must land at the index of its key and leave the start of the block alone.
        EXPECT_EQ(session.device.remote[0], 0);
        EXPECT_EQ(Control<QLineEdit>(study, CRemoteStudyDlg::kCode)->text(), c.shown);
        EXPECT_FALSE(Control(study, CRemoteStudyDlg::kCancelId)->isVisible());
        EXPECT_TRUE(Control(study, CRemoteStudyDlg::kCloseId)->isVisible());
        EXPECT_EQ(Control<QLabel>(study, CRemoteStudyDlg::kClosingText)->text(), "Window will be closed!");

        auto* timer = study->findChild<QTimer*>(QStringLiteral("closeTimer"));
        ASSERT_NE(timer, nullptr);
        EXPECT_TRUE(timer->isActive());
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), CRemoteStudyDlg::kAutoCloseMs);
        // Restarting with zero replaces the real delay, checked just above, so the test need not
        // sit through it. The timeout still arrives through the event loop, hence the wait that
        // follows.
        timer->start(0);  // its time is up
        ASSERT_TRUE(QTest::qWaitFor([&] { return study.isNull(); }));
        EXPECT_EQ(dialog->studyDialog(), nullptr);
        // Closing after the code abandons nothing.
        EXPECT_EQ(Payloads(1), (std::vector<Bytes>{{op::kLearnKey}}));
    }
}

TEST_F(RemoteDlgTest, CancelOrTheCloseBoxAbandonsTheLearnAndKeepsTheCode) {
    // A nonzero value makes it visible if giving up were to wipe or overwrite the stored code.
    session.device.remote[3] = 0x33;
    for (const bool closeBox : {false, true}) {
        usb.Clear();
        Click(1601);  // key 3
        QPointer<CRemoteStudyDlg> study = dialog->studyDialog();
        ASSERT_TRUE(study);
        if (closeBox)
            study->close();
        else
            QTest::mouseClick(Control(study, CRemoteStudyDlg::kCancelId), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return study.isNull(); })) << closeBox;
        // The cancel message carries 0 rather than the key number, and both ways out must send it
        // exactly once.
        EXPECT_EQ(Payloads(2), (std::vector<Bytes>{{op::kLearnKey, 3}, {op::kCancelLearn, 0}})) << closeBox;
        EXPECT_EQ(session.device.remote[3], 0x33);
    }
    // A report after the learn was given up only leaves its code behind.
    Report(3, 0x44);
    EXPECT_EQ(session.device.remote[3], 0x44);
    EXPECT_EQ(dialog->studyDialog(), nullptr);
}

TEST_F(RemoteDlgTest, ApplySendsTheBlockAndWithoutAProcessorClaimsNothing) {
    // Gives 0, 3, 6 up to 87, all different, so a shifted or swapped byte would break the
    // comparison.
    for (size_t i = 0; i < kRemoteBlockSize; ++i) session.device.remote[i] = uint8_t(i * 3);
    Click(CRemoteDlg::kApplyId);
    Bytes expected{op::kWriteRemote};
    expected.insert(expected.end(), session.device.remote.begin(), session.device.remote.end());
    EXPECT_EQ(Payloads(31), std::vector<Bytes>{expected});
    EXPECT_EQ(notices, (std::vector<std::pair<QString, int>>{{"Save successed !", 1100}}));

    session.link.connected = false;
    usb.Clear();
    notices.clear();
    for (int id : {CRemoteDlg::kApplyId, CRemoteDlg::kLoadId, CRemoteDlg::kSaveId, 1599}) Click(id);
    EXPECT_TRUE(Payloads(1).empty());
    // The link is checked before a file is asked for, so even Load and Save never reach the
    // chooser.
    EXPECT_TRUE(fileDialogs.empty());
    EXPECT_EQ(dialog->studyDialog(), nullptr);
    ASSERT_EQ(notices.size(), 4u);
    for (const auto& [text, ms] : notices) {
        EXPECT_EQ(text, "Please connect the device first!");
        EXPECT_EQ(ms, 1100);
    }
}

TEST_F(RemoteDlgTest, SavedFileIsThirtyBytesWithTheRemoteExtensionAndLoadsBackAsTheSameWrite) {
    // Runs from 0x60 to 0x7D with no zero in it, so the block cleared further down cannot pass for
    // the loaded one.
    for (size_t i = 0; i < kRemoteBlockSize; ++i) session.device.remote[i] = uint8_t(0x60 + i);
    const RemoteBlock saved = session.device.remote;
    chosen = Path("keys.txt");
    Click(CRemoteDlg::kSaveId);
    EXPECT_EQ(fileDialogs, std::vector<bool>{true});
    // The name chosen was keys.txt: its extension is replaced, not added to, and the file holds
    // the raw block with no header.
    EXPECT_EQ(ReadWholeFile<Bytes>(scratch.path() / "keys.remo"), Bytes(saved.begin(), saved.end()));
    EXPECT_FALSE(fs::exists(scratch.path() / "keys.txt"));
    EXPECT_EQ(notices.back().first, "保存遥控文件成功");

    session.device.remote.fill(0);
    chosen = Path("keys.remo");
    Click(CRemoteDlg::kLoadId);
    EXPECT_EQ(session.device.remote, saved);
    Bytes expected{op::kWriteRemote};
    expected.insert(expected.end(), saved.begin(), saved.end());
    // The capture was not cleared after saving, so this single entry also shows that saving sends
    // no block.
    EXPECT_EQ(Payloads(31), std::vector<Bytes>{expected});
    EXPECT_EQ(notices.back().first, "载入遥控文件成功");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RemoteDlgTest, TenByteFileChangesBytesZeroToNineOnly) {
    session.device.remote.fill(0x77);
    chosen = QString::fromStdString(Write("short.remo", Bytes(10, 0x01)));
    Click(CRemoteDlg::kLoadId);
    for (size_t i = 0; i < kRemoteBlockSize; ++i)
        EXPECT_EQ(session.device.remote[i], i < 10 ? 0x01 : 0x77) << i;
    // A short file still leads to one write of the full block: ten new bytes followed by twenty
    // old ones.
    ASSERT_EQ(Payloads(31).size(), 1u);
}

TEST_F(RemoteDlgTest, FileFailuresShowTheBoxAndTheNoticeAndLeaveTheBlock) {
    session.device.remote.fill(0x42);
    // A directory bearing the expected extension makes the save fail on any system, without
    // relying on file permissions.
    fs::create_directory(scratch.path() / "folder.remo");
    const struct {
        int button;
        QString path;
        QString box;
        QString notice;
    } cases[] = {
        {CRemoteDlg::kLoadId, Path("missing.remo"),
         "Can't write to file:\n" + Path("missing.remo") + "\nProbaby it is write protected.",
         "载入遥控文件失败"},
        {CRemoteDlg::kSaveId, Path("folder.remo"),
         "Can't save over " + Path("folder.remo") + ": it is a directory, not a regular file",
         "保存遥控文件失败"},
    };
    for (const auto& c : cases) {
        warnings.clear();
        notices.clear();
        chosen = c.path;
        Click(c.button);
        EXPECT_EQ(warnings, (std::vector<std::pair<QString, QString>>{{c.box, "Can't write to file"}}));
        EXPECT_EQ(notices, (std::vector<std::pair<QString, int>>{{c.notice, 1100}}));
    }
    EXPECT_TRUE(Payloads(1).empty());
    // The expected block is built in place by a lambda called at once, since the fill needs a
    // statement of its own.
    EXPECT_EQ(session.device.remote, [] {
        RemoteBlock b;
        b.fill(0x42);
        return b;
    }());
    // A cancelled dialog ends silently.
    notices.clear();
    // An empty path from the chooser is how the window learns that the user cancelled.
    chosen.clear();
    Click(CRemoteDlg::kLoadId);
    EXPECT_TRUE(notices.empty());
}

TEST_F(RemoteDlgTest, TheStatusPollRestsWhileTheWindowExists) {
    EXPECT_FALSE(session.link.pollAllowed);
    session.link.pollAllowed = true;  // a full read allowed it meanwhile
    dialog->refresh();
    EXPECT_FALSE(session.link.pollAllowed);
    // This test destroys the window by hand, so it has to clear the pointer itself, as TearDown
    // would. The window found polling allowed when it was built and hands it back that way.
    events.dialog = nullptr;
    dialog.reset();
    EXPECT_TRUE(session.link.pollAllowed);

    session.link.pollAllowed = false;  // it was off: it stays off
    // The new window is not passed to events, as no report arrives during its short life. It finds
    // polling off, so its destruction must not switch polling on.
    dialog = std::make_unique<CRemoteDlg>(session, Shell());
    dialog.reset();
    EXPECT_FALSE(session.link.pollAllowed);
}

TEST_F(RemoteDlgTest, CaptionsComeFromTheTablesAndFitInBothLanguages) {
    // The window stays open across both rounds, so loading a table has to relabel it without it
    // being built again.
    for (const int language : {0, 1}) {
        SetLanguageIndex(language);
        load_language_table();
        EXPECT_EQ(dialog->windowTitle(), language == 1 ? "Learn remoter control" : "遥控学习");
        for (const RemoteKey& key : RemoteKeys()) {
            QPushButton* button = Control(dialog.get(), key.control());
            EXPECT_EQ(button->text(), QString::fromUtf8(key.caption[size_t(language)]));
            // Measured with the button's own font, so a caption that would be cut off fails here,
            // along with the number of its key.
            EXPECT_GE(button->width(), button->fontMetrics().horizontalAdvance(button->text())) << key.number;
            EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);
        }
        EXPECT_EQ(Control(dialog.get(), CRemoteDlg::kApplyId)->text(), language == 1 ? "Apply" : "应用参数");
        EXPECT_FALSE(Control<QLabel>(dialog.get(), CRemoteDlg::kPictureId)->pixmap().isNull());
    }
}

}  // namespace
}  // namespace dsptune::testing
