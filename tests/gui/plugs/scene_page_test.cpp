// The scene page through its widgets: the editing actions and their refusals, Save and Test.
#include <QCheckBox>
#include <QComboBox>
#include <QTreeWidget>

#include "gui/plugs/dialog_zwave_remoter.h"
#include "gui/plugs/plug_ids.h"
#include "gui/widgets/bmp_slider.h"
#include "plug_window_fixture.h"

namespace dsptune::testing {
namespace {

using namespace plug_ids;

// Builds scenes row by row on the scene page and checks the rows, the notices and what Save sends.
// Setup leaves a test with the page open and plugs 5, 6 and 7 on offer. An edit lives in the rows
// until Save writes the scene to the plug memory, and the page's editor tells whether something is
// unsaved. Press returns the notice an action caused, so a refusal and a silent success are told
// apart by its text.
class ScenePageTest : public PlugWindowTest {
  protected:
    void SetUp() override {
        PlugWindowTest::SetUp();
        StartShell();
        GivePlugs();
        window = OpenPlugs();
        ASSERT_NE(window, nullptr);
        window->showPage(CDialogHomeTheater::kScenePage);
        page = window->scenePage();
        commands = Control<QTreeWidget>(page, kCommandList);
        plugs = Control<QComboBox>(page, kPlugCombo);
    }

    void ChoosePlug(int node) { plugs->setCurrentIndex(plugs->findData(node)); }
    void SelectRow(int row) { commands->setCurrentItem(commands->topLevelItem(row)); }
    // Clicks the button and returns the notice it showed ("" for none).
    QString Press(int id) {
        // Cleared first, so that an empty result means this press showed nothing.
        ClearNotice();
        Click(page, id);
        QApplication::processEvents();
        return Notice();
    }
    QStringList Row(int row) const {
        const QTreeWidgetItem* item = commands->topLevelItem(row);
        return {item->text(0), item->text(1), item->text(2)};
    }

    CDialogHomeTheater* window = nullptr;
    CDialogZwaveRemoter* page = nullptr;
    QTreeWidget* commands = nullptr;
    QComboBox* plugs = nullptr;
};

TEST_F(ScenePageTest, EditingActionsBuildTheRowsAndRefuseWhatTheyCannotDo) {
    // These come before a plug is chosen or a row exists, so each action is refused for want of a
    // choice.
    EXPECT_EQ(Press(kAddValue), "请选择一个插座");
    EXPECT_EQ(Press(kResetDelay), "请选择列表项");
    EXPECT_EQ(Press(kUp), "请先选择列表项");
    EXPECT_EQ(Press(kDeleteRow), "请先选择列表项");

    ChoosePlug(6);  // a dimmer: its level slider instead of the on check box
    EXPECT_FALSE(Control<QCheckBox>(page, kOnCheck)->isVisibleTo(page));
    page->findChild<CXBmpSlider*>("ctrl1014")->SetPos(50);
    EXPECT_EQ(Press(kAddValue), "");
    ChoosePlug(5);
    EXPECT_TRUE(Control<QCheckBox>(page, kOnCheck)->isVisibleTo(page));
    Control<QCheckBox>(page, kOnCheck)->setChecked(true);
    EXPECT_EQ(Press(kAddValue), "");
    EXPECT_EQ(Press(kAddKey), "请选择一个遥控键名");  // no key of plug 5 is learned
    page->findChild<CXBmpSlider*>("ctrl1237")->SetPos(5);
    EXPECT_EQ(Press(kAddDelay), "");
    ASSERT_EQ(commands->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), (QStringList{"1", "吊灯", "51"}));
    EXPECT_EQ(Row(1), (QStringList{"2", "台灯", "开"}));
    EXPECT_EQ(Row(2), (QStringList{"3", "延时", "5秒"}));
    EXPECT_TRUE(page->editor().changed());

    SelectRow(0);
    EXPECT_EQ(Press(kUp), "已移至首项");
    SelectRow(2);
    EXPECT_EQ(Press(kDown), "已移至尾项");
    EXPECT_EQ(Press(kUp), "");  // the delay moves up, the numbers stay
    EXPECT_EQ(Row(1), (QStringList{"2", "延时", "5秒"}));
    // The selection follows the moved row, so another press would move the same command on.
    EXPECT_EQ(commands->indexOfTopLevelItem(commands->currentItem()), 1);
    // After the move row 2 is the switch. Resetting its value takes the check box as it is now, so
    // 开 becomes 关 in place.
    Control<QCheckBox>(page, kOnCheck)->setChecked(false);
    SelectRow(2);
    EXPECT_EQ(Press(kResetValue), "");
    EXPECT_EQ(Row(2), (QStringList{"3", "台灯", "关"}));
    SelectRow(0);
    EXPECT_EQ(Press(kDeleteRow), "");
    EXPECT_EQ(commands->topLevelItemCount(), 2);
    EXPECT_EQ(Press(kClear), "");
    EXPECT_EQ(commands->topLevelItemCount(), 0);

    // A scene has 56 bytes and a command takes two, such as the 5 and 99 written in the next test,
    // hence 28. Delays and values share the limit.
    for (int i = 0; i < 28; ++i) Press(kAddDelay);
    EXPECT_EQ(commands->topLevelItemCount(), 28);
    EXPECT_EQ(Press(kAddDelay), "情景指令已达最大数量");
    EXPECT_EQ(Press(kAddValue), "情景指令已达最大数量");
}

TEST_F(ScenePageTest, SaveWritesTheSceneAndTestAfterAnEditAsksFirst) {
    ChoosePlug(5);
    Control<QCheckBox>(page, kOnCheck)->setChecked(true);
    Press(kAddValue);
    Control<QComboBox>(page, kSceneCombo)->setCurrentIndex(2);  // another scene drops the edit
    EXPECT_EQ(commands->topLevelItemCount(), 0);
    // The plug and the check box outlast the change of scene, so this adds node 5 switched on
    // again.
    Press(kAddValue);

    // Test, answered No: nothing is stored, the rows stay.
    ClearSent();
    answers = {QMessageBox::No};
    Press(kTest);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "情景已更改，保存并测试？");
    EXPECT_TRUE(PlugTraffic().empty());
    EXPECT_EQ(commands->topLevelItemCount(), 1);
    EXPECT_EQ(session.plugs.memory.Scene(2)[0], 0);

    EXPECT_EQ(Press(kSave), "保存完成");
    const std::vector<Bytes> writes = Sent(kPlugWriteOpcode, 6);
    ASSERT_EQ(writes.size(), 1u);
    // Scene 2 starts at 6524 + 112 = 6636, or 0x19EC, so the write carries 0x19, 0xEC, the length
    // 56 and the first command: node 5, 99 for on.
    const int address = 6524 + 56 * 2;
    EXPECT_EQ(writes[0], (Bytes{0x13, uint8_t(address >> 8), uint8_t(address & 0xFF), 56, 5, 99}));
    EXPECT_FALSE(page->editor().changed());
    EXPECT_EQ(session.plugs.memory.Scene(2)[0], 5);
}

// Without a device Save does not claim a saved scene: it says so and keeps the rows as changed.
TEST_F(ScenePageTest, SaveWithoutADeviceSaysSoInsteadOfSaveFinished) {
    ChoosePlug(5);
    Press(kAddValue);
    // Closed only after the row is added, so there is an unsaved change for the refused Save to
    // keep.
    session.Close(false);
    sim.ClearReceived();
    EXPECT_EQ(Press(kSave), "请先连接设备!");
    EXPECT_TRUE(page->editor().changed());
    EXPECT_TRUE(sim.Received().empty());
    EXPECT_EQ(Press(kTest), "请先连接设备!");
}

TEST_F(ScenePageTest, EnglishShowsTheSceneNamesAndValueTexts) {
    // The language changes while the page is open, so its existing box entries and buttons must be
    // retexted in place.
    view().onCommand(kLanguageId);
    ChoosePlug(5);
    page->findChild<CXBmpSlider*>("ctrl1237")->SetPos(5);
    Press(kAddDelay);
    EXPECT_EQ(Control<QComboBox>(page, kSceneCombo)->itemText(4), "PowerON");
    EXPECT_EQ(Row(0), (QStringList{"1", "Delay", "5s"}));
    EXPECT_EQ(Control<QPushButton>(page, kResetDelay)->text(), "Reset Delay");
}

}  // namespace
}  // namespace dsptune::testing
