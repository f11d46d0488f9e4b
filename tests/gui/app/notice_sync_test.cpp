// The transient notice window and the synchronisation dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "gui/app/notice_window.h"
#include "gui/app/sync_dialog.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// Exercises two windows that the program reaches through free functions rather than an owner: the
// notice and the synchronisation dialog. Each test shows a window, looks it up again through
// NoticeWindow() or SyncDialog(), and checks its text, time or identity. Closing ends in a
// deferred delete, and since no event loop runs between the steps, ProcessDeletes() delivers it by
// hand. The fixture closes whatever a test left open and resets the language, because both outlive
// a single test.
void ProcessDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class NoticeSyncTest : public ::testing::Test {
  protected:
    void TearDown() override {
        if (NoticeWindow()) NoticeWindow()->close();
        CloseSyncDialog();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<QMessageBox*>(window)) window->close();
        ProcessDeletes();
        // The language loop ends on index 1, while the timeout test compares Chinese texts, so the
        // index must go back to 0.
        SetLanguageIndex(0);
    }
};

TEST_F(NoticeSyncTest, ANoticeReplacesTheTextAndRestartsTheTime) {
    ShowNotice("first", 5000);
    CNoticeDlg* notice = NoticeWindow();
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), "first");
    EXPECT_EQ(notice->timeout(), 5000);

    // With no time given the notice takes 1100, not the 5000 still set from the first call.
    ShowNotice("second");
    EXPECT_EQ(NoticeWindow(), notice);
    EXPECT_EQ(notice->text(), "second");
    EXPECT_EQ(notice->timeout(), 1100);

    QTest::mouseClick(notice->findChild<QPushButton*>("ctrl2"), Qt::LeftButton);
    // From here on the pointer held in notice dangles; the checks below ask NoticeWindow() again.
    ProcessDeletes();
    EXPECT_EQ(NoticeWindow(), nullptr);  // destroyed; the next notice creates it again
    ShowNotice("third");
    ASSERT_NE(NoticeWindow(), nullptr);
    EXPECT_EQ(NoticeWindow()->text(), "third");
}

TEST_F(NoticeSyncTest, SyncDialogShowsTheDefaultTextOfEachLanguage) {
    struct Case {
        int language;
        const char* title;
        const char* text;
    } const cases[] = {
        {0, "同步过程", "当前正在与机器同步数据,请稍候......"},
        {1, "Synchronize", "Please wait a moment……"},
    };
    for (const Case& c : cases) {
        SetLanguageIndex(c.language);
        ShowSyncDialog();
        CSyncDlg* dialog = SyncDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        CloseSyncDialog();
        EXPECT_FALSE(IsSyncDialogShown());
    }
}

TEST_F(NoticeSyncTest, OnlyOneSyncDialogAtATime) {
    ShowSyncDialog("同步插座数据，请稍等……");
    CSyncDlg* first = SyncDialog();
    ShowSyncDialog("other");
    // The second request is dropped whole: same dialog, and its text stays the first one.
    EXPECT_EQ(SyncDialog(), first);
    EXPECT_EQ(first->text(), "同步插座数据，请稍等……");
    EXPECT_TRUE(IsSyncDialogShown());
}

TEST_F(NoticeSyncTest, TimeoutClosesTheDialogReportsAndTellsTheOwner) {
    QSignalSpy timedOut(&SyncDialogNotifier::Instance(), &SyncDialogNotifier::timedOut);
    ShowSyncDialog();
    // Calling expire() directly spares the test the real waiting time.
    SyncDialog()->expire();
    EXPECT_FALSE(IsSyncDialogShown());
    EXPECT_EQ(timedOut.count(), 1);
    QMessageBox* box = nullptr;
    // Nothing hands out the error box, so it is searched among the top-level widgets; hidden boxes
    // are skipped.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(window); candidate && candidate->isVisible())
            box = candidate;
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "发生错误，与设备数据同步超时……");
    EXPECT_EQ(box->windowTitle(), "错误");
    ShowSyncDialog();  // a new request after the timeout gets a new dialog
    EXPECT_TRUE(IsSyncDialogShown());
}

}  // namespace
}  // namespace dsptune
