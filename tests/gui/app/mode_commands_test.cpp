// Mode slots and mode files from the ribbon, against the simulated processor.
#include <QAction>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QToolButton>

#include "core/state/mode_file.h"
#include "gui/app/app_settings.h"
#include "gui/widgets/ribbon_app_menu.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

TEST_F(ShellTest, LoadingASlotWithUnsavedChangesAsksFirst) {
    StartShell();
    Link().parametersModified = true;
    ribbon().action(32911)->trigger();
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "参数已更改，确定要直接载入模式二?");
    EXPECT_EQ(prompts[0].title, "信息");
    EXPECT_TRUE(sim.Received().empty());

    answers = {QMessageBox::Yes};
    ribbon().action(32911)->trigger();
    ASSERT_TRUE(WaitForSync());
    ASSERT_FALSE(Sent(0x05, 2).empty());
    EXPECT_EQ(Sent(0x05, 2).front(), (Bytes{0x05, 1}));
    EXPECT_EQ(Link().currentModeSlot, 1);
}

TEST_F(ShellTest, OpeningAnM2FileWritesTheImageThenSelectsAndStoresSlotTwo) {
    StartShell();
    QTemporaryDir folder;
    chosenFile = folder.filePath("M2 Movie.mode");
    ASSERT_EQ(SaveModeFile(chosenFile.toStdString()), 1);
    sim.ClearReceived();

    QTest::mouseClick(ribbon().elementAs<QToolButton>(32827), Qt::LeftButton);
    ASSERT_TRUE(WaitForSync());
    const std::vector<Bytes> sent = SentWithoutPolls(2);
    ASSERT_GE(sent.size(), 3u);
    EXPECT_EQ(Sent(0x31, 1).size(), 63u);
    EXPECT_EQ(sent[sent.size() - 3][0], 0x32);
    EXPECT_EQ(sent[sent.size() - 2], (Bytes{0x03, 1}));
    EXPECT_EQ(sent[sent.size() - 1], (Bytes{0x04, 1}));
    ASSERT_FALSE(RecentFiles().isEmpty());
    EXPECT_EQ(QFileInfo(RecentFiles().front()).fileName(), "M2 Movie.mode");
    EXPECT_EQ(ribbon().applicationMenu()->recentFiles(), RecentFiles());
}

TEST_F(ShellTest, OpeningWhileDisconnectedOnlyShowsTheNotice) {
    StartShell(false);
    CloseUsb(false);
    QTest::mouseClick(ribbon().elementAs<QToolButton>(32881), Qt::LeftButton);
    EXPECT_TRUE(fileRequests.empty());
}

TEST_F(ShellTest, ClosingWithChangedParametersOffersToSave) {
    StartShell();
    const struct {
        QMessageBox::StandardButton answer;
        bool closes;
    } cases[] = {{QMessageBox::Cancel, false}, {QMessageBox::Yes, true}};
    for (const auto& c : cases) {
        Link().parametersModified = true;
        prompts.clear();
        answers = {c.answer};
        chosenFile.clear();  // Yes, then the file dialog is cancelled
        sim.ClearReceived();
        EXPECT_EQ(frame->close(), c.closes);
        ASSERT_EQ(prompts.size(), 1u);
        EXPECT_EQ(prompts[0].title, "保存?");
        EXPECT_EQ(prompts[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        EXPECT_TRUE(Sent(0x04, 2).empty());
        EXPECT_EQ(frame->isVisible(), !c.closes);
        EXPECT_EQ(Link().connected.load(), !c.closes);
    }
    EXPECT_EQ(fileRequests.size(), 1u);
    EXPECT_EQ(fileRequests[0].defaultName, "preset");
    EXPECT_EQ(Sent(0x8A, 1).size(), 1u);
}

}  // namespace
}  // namespace dsptune::testing
