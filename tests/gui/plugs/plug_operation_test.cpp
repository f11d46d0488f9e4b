// The operation wait dialog and the operations it watches: its timers, learning a key and abandoning
// it, adding a plug against the simulated plug controller.
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <chrono>

#include "core/plugs/ir_key_file.h"
#include "gui/plugs/dlg_zwave_edit.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/plugs/remote_learn_dlg.h"
#include "gui/plugs/wait_dlg.h"
#include "plug_window_fixture.h"

namespace dsptune::testing {
namespace {

using namespace plug_ids;

TEST(WaitDialog, StepsEvery150MsAndARenewedOpeningGivesItTwentySeconds) {
    QPointer<CWaitDlg> dialog = new CWaitDlg({QStringLiteral("正在设置……"), 0x13, 5, 255});
    dialog->show();
    EXPECT_EQ(dialog->message(), "正在设置……");
    EXPECT_EQ(dialog->messageColour(), CWaitDlg::kBlue);
    EXPECT_EQ(dialog->timeout(), CWaitDlg::kTimeoutMs);
    EXPECT_EQ(dialog->progress(), 0);
    QTest::qWait(CWaitDlg::kStepMs * 3 + 60);
    EXPECT_GE(dialog->progress(), 20);
    EXPECT_LE(dialog->progress(), 40);
    dialog->renew();
    EXPECT_EQ(dialog->timeout(), CWaitDlg::kRenewedTimeoutMs);

    int stops = 0;
    QObject::connect(dialog, &CWaitDlg::stopRequested, [&] { ++stops; });
    dialog->closeAfterSecond();
    EXPECT_EQ(dialog->progress(), 100);
    EXPECT_EQ(dialog->timeout(), 0);
    EXPECT_TRUE(dialog->isVisible());
    QTest::qWait(CWaitDlg::kCloseDelayMs + 100);
    EXPECT_EQ(dialog, nullptr);  // closed, and gone with it
    EXPECT_EQ(stops, 0);         // an operation that ended is not stopped
}

class PlugOperationTest : public PlugWindowTest {
  protected:
    void Open(bool withPlugs) {
        StartShell();
        if (withPlugs) GivePlugs();
        window = OpenPlugs();
        ASSERT_NE(window, nullptr);
    }
    CDialogHomeTheater* window = nullptr;
};

// Learning a key and pressing "强行中止" sends the stop frame and leaves the key "未学习".
TEST_F(PlugOperationTest, AbandonedLearningSendsTheStopFrameAndLeavesTheKeyNotLearned) {
    Open(true);
    const std::filesystem::path folder = keys.path().toStdString();
    ASSERT_TRUE(CreateIrKeyFile(folder, 7));
    ASSERT_TRUE(SetIrKeyStatus(folder, 7, 2, true));
    window->showPage(CDialogHomeTheater::kLearnPage);
    CRemoteLearnDlg* page = window->learnPage();
    page->plugs()->setCurrentIndex(page->plugs()->findData(7));
    ASSERT_EQ(page->keys()->topLevelItemCount(), 32);
    EXPECT_EQ(page->keys()->topLevelItem(2)->text(2), "已学习");
    page->keys()->setCurrentItem(page->keys()->topLevelItem(2));
    sim.plugController()->SetLearnDelay(std::chrono::seconds(20));  // the user gives up first
    ClearSent();

    Click(page, kLearn);
    (void)QTest::qWaitFor([&] { return window->operations().waitDialog() != nullptr; }, 1000);
    CWaitDlg* dialog = window->operations().waitDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->message(), "遥控学习操作");
    EXPECT_TRUE(dialog->isModal());
    Click(dialog, kWaitAbort);
    (void)QTest::qWaitFor([&] { return window->operations().waitDialog() == nullptr; }, 1000);

    std::vector<Bytes> frames = Sent(kPlugFrameOpcode, 13);
    std::erase_if(frames, [](const Bytes& frame) { return frame[1] == 1; });  // acknowledgements
    ASSERT_EQ(frames.size(), 2u);
    // Basic Set of 192 + 2 to node 7 with callback 0x44, then the stop frame 13 05 00.
    EXPECT_EQ(Bytes(frames[0].begin() + 5, frames[0].begin() + 13),
              (Bytes{0x13, 7, 3, 0x20, 1, 194, 0x25, 0x44}));
    EXPECT_EQ(Bytes(frames[1].begin() + 5, frames[1].begin() + 8), (Bytes{0x13, 0x05, 0x00}));
    EXPECT_FALSE(ReadIrKeys(folder, 7)[2].learned);
    EXPECT_EQ(page->keys()->topLevelItem(2)->text(2), "未学习");
}

// An event that ends the operation before its dialog appeared cancels the opening.
TEST_F(PlugOperationTest, AnEndingEventBeforeTheDialogAppearsCancelsIt) {
    Open(true);
    window->operations().setPlug(5, 255, QStringLiteral("设备开启操作"));
    EXPECT_TRUE(window->operations().openingPending());
    window->onPlugEvent(0x13, 0x43 << 16);  // the send-data callback, delivered
    EXPECT_FALSE(window->operations().openingPending());
    QTest::qWait(CPlugOperations::kAfterSend + 50);
    EXPECT_EQ(window->operations().waitDialog(), nullptr);
}

// Adding a plug on the simulated controller: the synchronised list, the property dialog's proposal, the
// wait dialog through exclusion and inclusion, the new node's record written and listed.
TEST_F(PlugOperationTest, AddingAPlugRunsExclusionAndInclusionBehindTheWaitDialog) {
    Open(false);
    QListWidget* list = window->listPage()->list();
    ASSERT_EQ(list->count(), 3);  // switch 5, dimmer 6, infrared 7; never the controller
    sim.plugController()->SetButtonPress(0, std::chrono::milliseconds(300));
    Click(window->listPage(), kAddPlug);
    ASSERT_NE(window->propertyDialog(), nullptr);
    EXPECT_EQ(Control<QLineEdit>(window->propertyDialog(), kNameEdit)->text(), "开关2");
    ClearSent();
    Click(window->propertyDialog(), kOk);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->operations().waitDialog() != nullptr; }, 1000));
    EXPECT_EQ(window->operations().waitDialog()->message(), "添加设备……");
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->operations().waitDialog() == nullptr; }, 10000));
    ASSERT_EQ(list->count(), 4);
    const QListWidgetItem* added = list->item(0);  // the controller gave it the first free node id
    const int node = added->data(Qt::UserRole).toInt();
    EXPECT_LT(node, 5);
    EXPECT_EQ(added->text(), "开关2");
    const std::vector<Bytes> writes = Sent(kPlugWriteOpcode, 5);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (Bytes{0x13, uint8_t(node * 28 >> 8), uint8_t(node * 28), 28, 1}));
}

}  // namespace
}  // namespace dsptune::testing
