// The plug control window: how it opens and closes, its plug list and the windows the list opens.
#include <QComboBox>
#include <QLineEdit>
#include <QTreeWidget>

#include "gui/plugs/dlg_zwave_edit.h"
#include "gui/plugs/dlg_zwave_light.h"
#include "gui/plugs/dlg_zwave_switch.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/plugs/remote_learn_dlg.h"
#include "gui/widgets/bmp_slider.h"
#include "plug_window_fixture.h"

namespace dsptune::testing {
namespace {

using namespace plug_ids;

// Opens the plug control window against the simulated processor and checks what an action leaves
// behind: a window, a notice, a prompt, a changed record or the bytes sent. The plugs are written
// into the PC's mirror before the window opens; the tests then work the real widgets and reach the
// windows these open through the main one. Where traffic is checked, it is cleared beforehand, so
// that what is counted belongs to the steps under test. Closed windows go away through the event
// loop, so the tests wait for them to vanish.
TEST_F(PlugWindowTest, OpensFromTheRibbonAndItsKeySuspendingThePollUntilClosed) {
    StartShell();
    GivePlugs();
    ASSERT_TRUE(session.link.pollAllowed);
    QWidget* button = ribbon().element(kPlugControlId);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QWidget* window = ShellWindows().find(kPlugControlWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(session.link.pollAllowed);
    EXPECT_EQ(window->windowTitle(), "智能插座");
    window->close();
    QApplication::processEvents();
    (void)QTest::qWaitFor([] { return !ShellWindows().find(kPlugControlWindow); });
    EXPECT_EQ(ShellWindows().find(kPlugControlWindow), nullptr);
    EXPECT_TRUE(session.link.pollAllowed);

    // The key is sent to the active main window. The plug window was confirmed gone above, so
    // finding it again means the key opened a new one.
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    QTest::keyClick(frame.get(), kPlugControlKey);
    EXPECT_NE(ShellWindows().find(kPlugControlWindow), nullptr);
}

TEST_F(PlugWindowTest, WithoutADeviceTheWindowOpensAfterItsNoticeAndEveryDeviceActionIsRefused) {
    StartShell();
    GivePlugs();
    session.Close(false);
    ASSERT_FALSE(session.link.connected);
    // The check at the end of the test relies on this: the opening, the clicks and Reset together
    // must not send a single byte.
    sim.ClearReceived();
    CDialogHomeTheater* window = OpenPlugs();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Notice(), "请先连接机器");

    const QString refusal = "请先连接设备!";
    // Closes the earlier notice first; the same text left over from the previous action would
    // otherwise pass for a new refusal.
    const auto refused = [&](const char* what, const std::function<void()>& act) {
        ClearNotice();
        act();
        QApplication::processEvents();
        EXPECT_EQ(Notice(), refusal) << what;
    };
    refused("Delete plug", [&] { Click(window->listPage(), kDeletePlug); });
    refused("Add plug", [&] { Click(window->listPage(), kAddPlug); });
    refused("Power ON", [&] { Click(window, kPowerOn); });
    refused("Power OFF", [&] { Click(window, kPowerOff); });
    // The plug's own window still opens without a device; only the command inside it is refused.
    ClickPlug(*window, 5);
    ASSERT_NE(window->switchWindow(), nullptr);
    refused("switch on", [&] { Click(window->switchWindow(), kSwitchOn); });
    ClickPlug(*window, 6);
    ASSERT_NE(window->dimmerWindow(), nullptr);
    refused("dimmer max", [&] { Click(window->dimmerWindow(), kVoltageMax); });
    window->showPage(CDialogHomeTheater::kLearnPage);
    auto* plugs = Control<QComboBox>(window->learnPage(), kLearnPlugCombo);
    // A plug and then a key are chosen first, so that the refusals below concern the missing
    // device and not a missing choice.
    plugs->setCurrentIndex(plugs->findData(7));
    auto* keys = Control<QTreeWidget>(window->learnPage(), kKeyList);
    ASSERT_EQ(keys->topLevelItemCount(), 32);
    keys->setCurrentItem(keys->topLevelItem(0));
    refused("Learn", [&] { Click(window->learnPage(), kLearn); });
    refused("Transmit", [&] { Click(window->learnPage(), kTransmit); });
    refused("Clear", [&] { Click(window->learnPage(), kClearKey); });
    // Reset refuses without a word.
    ClearNotice();
    Click(window, kReset);
    EXPECT_EQ(Notice(), "");
    EXPECT_FALSE(IsSyncDialogShown());
    EXPECT_EQ(window->operations().waitDialog(), nullptr);
    EXPECT_TRUE(sim.Received().empty());
}

TEST_F(PlugWindowTest, PlugListShowsThePresentPlugsButNeverTheController) {
    StartShell();
    GivePlugs();
    CDialogHomeTheater* window = OpenPlugs();
    ASSERT_NE(window, nullptr);
    QListWidget* list = window->listPage()->list();
    // Four nodes are present, 1, 5, 6 and 7, and node 1 is the controller. The rows follow the
    // node numbers, which the checks by row rely on.
    ASSERT_EQ(list->count(), 3);
    EXPECT_EQ(list->item(0)->text(), "台灯");
    EXPECT_EQ(list->item(1)->data(Qt::UserRole).toInt(), 6);
    EXPECT_EQ(list->item(2)->text(), "电视");
    // The test changes the mirror directly, so it also asks the list to refresh.
    session.plugs.nodes.SetPresent(6, false);
    window->listPage()->refresh();
    EXPECT_EQ(list->count(), 2);
}

// With 开关1 and 开关2 present an added switch plug is proposed as 开关3, a dimmer as 调压1; OK keeps
// the first 11 characters of the name and starts the adding.
TEST_F(PlugWindowTest, AddPlugProposesTheFirstFreeNameOfItsKind) {
    StartShell();
    GivePlugs();
    // Replaces the record of node 5, until now 台灯, so that 开关1 is taken.
    GivePlug(5, PlugKind::kSwitch, u"开关1");
    GivePlug(8, PlugKind::kSwitch, u"开关2");
    CDialogHomeTheater* window = OpenPlugs();
    ASSERT_NE(window, nullptr);
    Click(window->listPage(), kAddPlug);
    CDlgZwaveEdit* property = window->propertyDialog();
    ASSERT_NE(property, nullptr);
    auto* name = Control<QLineEdit>(property, kNameEdit);
    auto* kind = Control<QComboBox>(property, kKindCombo);
    EXPECT_EQ(name->text(), "开关3");
    EXPECT_EQ(Control<QPushButton>(property, kOk)->text(), "添加");
    kind->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it to get a new proposal.
    emit kind->activated(1);
    EXPECT_EQ(name->text(), "调压1");
    // A second request only brings the open dialog to the front.
    Click(window->listPage(), kAddPlug);
    EXPECT_EQ(window->propertyDialog(), property);

    EXPECT_EQ(CDlgZwaveEdit::DefaultPlugName(1, {"开关1", "开关2"}), "开关3");
    QStringList all;
    // The numbers end at 254: with all of them taken the last name is returned although it is in
    // use.
    for (int n = 1; n <= 254; ++n) all << QStringLiteral("无名%1").arg(n);
    EXPECT_EQ(CDlgZwaveEdit::DefaultPlugName(0, all), "无名254");
}

TEST_F(PlugWindowTest, PropertyDialogRefusesAnEmptyNameAndStoresAnEditedPlug) {
    StartShell();
    GivePlugs();
    CDialogHomeTheater* window = OpenPlugs();
    ASSERT_NE(window, nullptr);
    QListWidget* list = window->listPage()->list();
    // Does what a right click on the first row would. The dialog then opens for editing, which the
    // button text 修改 instead of 添加 shows.
    emit list->customContextMenuRequested(list->visualItemRect(list->item(0)).center());
    CDlgZwaveEdit* property = window->propertyDialog();
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(Control<QPushButton>(property, kOk)->text(), "修改");
    auto* name = Control<QLineEdit>(property, kNameEdit);
    EXPECT_EQ(name->text(), "台灯");
    name->clear();
    Click(property, kOk);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "名称不能为空");
    EXPECT_EQ(prompts[0].title, "提示");
    // The refusal leaves the dialog open, and the same name field is used again below.
    ASSERT_NE(window->propertyDialog(), nullptr);

    ClearSent();
    QTest::keyClicks(name, "Lamp-1234567890");  // the edit takes 12 characters, the record 11
    EXPECT_EQ(name->text(), "Lamp-1234567");
    Click(property, kOk);
    (void)QTest::qWaitFor([&] { return !window->propertyDialog(); });
    EXPECT_EQ(MirroredPlugRecord(session.plugs, 5).name, u"Lamp-123456");
    const std::vector<Bytes> writes = Sent(kPlugWriteOpcode, 4);
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0], (Bytes{0x13, 0x00, 140, 28}));  // node 5's record at 5 * 28
    EXPECT_EQ(list->item(0)->text(), "Lamp-123456");
}

// A second dimmer plug retargets the open dimmer window (node and title, the slider stays); a switch
// plug closes it and opens the switch window.
TEST_F(PlugWindowTest, DimmerWindowFollowsTheClickedDimmerAndGivesWayToTheSwitchWindow) {
    StartShell();
    GivePlugs();
    GivePlug(9, PlugKind::kDimmer, u"壁灯");
    CDialogHomeTheater* window = OpenPlugs();
    ASSERT_NE(window, nullptr);
    ClickPlug(*window, 6);
    // A QPointer turns null when the window is deleted, which is how the wait further down sees it
    // go; a plain pointer would dangle.
    QPointer<CDlgZwaveLight> dimmer = window->dimmerWindow();
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->windowTitle(), "电压控制: 吊灯");
    auto* slider = dimmer->findChild<CXBmpSlider*>("ctrl1014");
    // Finding 40 again after the change to node 9 shows that retargeting leaves the slider where
    // the user put it.
    slider->SetPos(40);
    ClickPlug(*window, 9);
    EXPECT_EQ(window->dimmerWindow(), dimmer.data());
    EXPECT_EQ(dimmer->node(), 9);
    EXPECT_EQ(dimmer->windowTitle(), "电压控制: 壁灯");
    EXPECT_EQ(dimmer->position(), 40);

    ClickPlug(*window, 5);
    (void)QTest::qWaitFor([&] { return !dimmer; });
    EXPECT_EQ(dimmer, nullptr);
    ASSERT_NE(window->switchWindow(), nullptr);
    EXPECT_EQ(window->switchWindow()->windowTitle(), "开关控制: 台灯");
    // A plug without a kind opens nothing.
    ClickPlug(*window, 7);
    EXPECT_EQ(window->dimmerWindow(), nullptr);
}

// The ends of the range 0 to 99 have words of their own; 1 and 98 are the neighbours that must
// still read as percentages.
TEST(DimmerValueText, ReadsOffMaximumOrThePercentage) {
    EXPECT_EQ(CDlgZwaveLight::ValueText(0), "关");
    EXPECT_EQ(CDlgZwaveLight::ValueText(1), "1%");
    EXPECT_EQ(CDlgZwaveLight::ValueText(98), "98%");
    EXPECT_EQ(CDlgZwaveLight::ValueText(99), "最大");
}

}  // namespace
}  // namespace dsptune::testing
