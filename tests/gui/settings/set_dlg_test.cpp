// The machine settings window on its own against the capturing USB device: the start volumes within
// their maxima and heard on the master volumes, the save-mode, HDMI and route bytes, Apply and Cancel
// on the two copies, the bytes it never edits, and the texts of both languages.
#include "gui/settings/set_dlg.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/dsp/bytes.h"
#include "core/link/opcodes.h"
#include "core/state/parameter_table.h"
#include "gui/settings/set_dlg_ids.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

using namespace set_dlg;
using Record = std::array<uint8_t, kMachineSettingsSize>;

// A record as a processor might report it: odd values in the bytes the window never edits.
Record Read() {
    return {0, 0x5A, 0xA5, 35, 0, 40, 80, 0, 0x93, 0x77, 0x66, 2, 0x11, 0xEE};
}

class SetDlgTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        SetLanguageIndex(0);
        load_language_table();
        session.device.machineApplied = session.device.machineEdited = Read();
    }
    void TearDown() override {
        dialog.reset();
        SetLanguageIndex(0);
        load_language_table();
        CoreTest::TearDown();
    }

    void Open() {
        dialog = std::make_unique<CSetDlg>(session);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        usb.Clear();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        T* control = dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    CXBmpSlider* Slider(int id) const { return Control<CXBmpSlider>(id); }
    QString Text(int id) const { return Control<QLabel>(id)->text(); }
    void Keys(int slider, Qt::Key key, int times) {
        for (int i = 0; i < times; ++i) QTest::keyClick(Slider(slider), key);
    }
    void Click(int id) {
        QWidget* control = Control(id);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(8, control->height() / 2));
    }

    // The last value the session sent for a master volume; -1 when none was sent.
    int LastSent(uint8_t module, uint8_t address) {
        session.WaitUntilSent(kReplyWait);
        int value = -1;
        for (const Bytes& p : usb.Payloads(9))
            if (p[0] == op::kDspWrite && p[2] == module && p[3] == address)
                value = int(
                    std::lround(DecodeParameterWord(FindParameter(module, address)->type, GetU32(&p[5]))));
        return value;
    }
    std::vector<Bytes> RecordWrites() {
        session.WaitUntilSent(kReplyWait);
        std::vector<Bytes> writes;
        for (const Bytes& p : usb.Payloads(1 + kMachineSettingsSize))
            if (p[0] == op::kWriteMachine) writes.push_back(p);
        return writes;
    }

    std::unique_ptr<CSetDlg> dialog;
};

TEST_F(SetDlgTest, TheMaximumBoundsTheStartVolumeAndLoweringItMovesTheStart) {
    Open();
    CXBmpSlider* start = Slider(kMicStartSlider);
    EXPECT_EQ(start->Maximum(), 40);
    EXPECT_EQ(start->Pos(), 35);
    Keys(kMicStartSlider, Qt::Key_Right, 10);
    EXPECT_EQ(start->Pos(), 40);
    EXPECT_EQ(session.device.machineEdited[3], 40);
    EXPECT_EQ(LastSent(1, 14), 40);  // heard at once on the microphone volume
    EXPECT_EQ(Text(kMicStartValue), "40");

    Keys(kMicStartSlider, Qt::Key_Left, 5);  // 35
    Keys(kMicMaxSlider, Qt::Key_Left, 10);   // 30
    EXPECT_EQ(Text(kMicMaxValue), "30");
    EXPECT_EQ(start->Maximum(), 30);
    EXPECT_EQ(start->Pos(), 30);
    EXPECT_EQ(Text(kMicStartValue), "30");
    EXPECT_EQ(session.device.machineEdited[3], 30);
    EXPECT_EQ(session.device.machineEdited[5], 30);
    EXPECT_EQ(LastSent(1, 14), 30);
    // The music start volume was never touched, nor heard.
    EXPECT_EQ(LastSent(4, 12), -1);
    EXPECT_EQ(session.device.machineApplied, Read());  // nothing applied yet
}

TEST_F(SetDlgTest, AnUnusedStartVolumeShowsInvalidInEitherLanguage) {
    const struct {
        int language;
        const char* unused;
        const char* enable;
    } cases[] = {{0, "无效", "启用"}, {1, "Invalid", "Enable"}};
    for (const auto& c : cases) {
        SetLanguageIndex(c.language);
        load_language_table();
        Open();
        EXPECT_EQ(Text(kMusicStartValue), c.unused);
        EXPECT_EQ(Control<QCheckBox>(kMusicEnable)->text(), c.enable);
        EXPECT_FALSE(Control<QCheckBox>(kMusicEnable)->isChecked());
        EXPECT_FALSE(Slider(kMusicStartSlider)->isEnabled());
        EXPECT_FALSE(Control(kMusicStartCaption)->isEnabled());
        EXPECT_EQ(Slider(kMusicStartSlider)->Pos(), 0);
        EXPECT_TRUE(Slider(kMicStartSlider)->isEnabled());
    }
}

// Switched on, the start volume takes the music volume playing now, within the maximum of 80.
TEST_F(SetDlgTest, EnablingAStartVolumeTakesThePlayingVolume) {
    SetParameter(session, 4, 12, 90);
    Open();
    Click(kMusicEnable);
    EXPECT_TRUE(Slider(kMusicStartSlider)->isEnabled());
    EXPECT_EQ(Slider(kMusicStartSlider)->Pos(), 80);
    EXPECT_EQ(Text(kMusicStartValue), "80");
    EXPECT_EQ(session.device.machineEdited[4], 80);
    Click(kMusicEnable);
    EXPECT_EQ(session.device.machineEdited[4], 0);
    EXPECT_EQ(Text(kMusicStartValue), "无效");
}

TEST_F(SetDlgTest, TheSaveModeWritesBytesZeroToTwo) {
    Open();
    EXPECT_TRUE(Control<QRadioButton>(kByPower)->isChecked());
    Click(kByMode);
    EXPECT_EQ((std::array{session.device.machineEdited[0], session.device.machineEdited[1],
                          session.device.machineEdited[2]}),
              (std::array<uint8_t, 3>{1, 1, 1}));
    Click(kByPower);
    EXPECT_EQ((std::array{session.device.machineEdited[0], session.device.machineEdited[1],
                          session.device.machineEdited[2]}),
              (std::array<uint8_t, 3>{0, 0, 0}));
}

TEST_F(SetDlgTest, RouteToBothWithHdmiMutedTurns0x11Into0x21) {
    Open();
    EXPECT_TRUE(Control<QCheckBox>(kHdmiMute)->isChecked());
    EXPECT_TRUE(Control<QRadioButton>(kRouteSblSbr)->isChecked());
    Click(kRouteBoth);
    EXPECT_EQ(session.device.machineEdited[12], 0x21);
    Click(kHdmiMute);
    EXPECT_EQ(session.device.machineEdited[12], 0x20);
}

TEST_F(SetDlgTest, Route3ShowsNoRouteChecked) {
    session.device.machineApplied[12] = 0x30;
    Open();
    for (int id : {kRouteSlSr, kRouteSblSbr, kRouteBoth})
        EXPECT_FALSE(Control<QRadioButton>(id)->isChecked()) << id;
    EXPECT_FALSE(Control<QCheckBox>(kHdmiMute)->isChecked());
}

TEST_F(SetDlgTest, TheHdmiGroupIsHiddenForModelsWithoutHdmi) {
    for (const auto& [model, shown] : {std::pair{"ROWAN", true}, {"ALDER", false}, {"OLIVE2", false}}) {
        session.device.identity.setModelName(model);
        Open();
        EXPECT_EQ(Control(kHdmiGroup)->isVisible(), shown) << model;
    }
}

// Cancel after moving the maximum leaves the applied copy; the next window shows the old maximum.
TEST_F(SetDlgTest, CancelDiscardsWhatWasNotApplied) {
    Open();
    Keys(kMicMaxSlider, Qt::Key_Left, 20);
    ASSERT_EQ(session.device.machineEdited[5], 20);
    Click(kCancel);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(session.device.machineApplied, Read());
    EXPECT_EQ(session.device.machineEdited, Read());
    EXPECT_TRUE(RecordWrites().empty());
    Open();
    EXPECT_EQ(Slider(kMicMaxSlider)->Pos(), 40);
    EXPECT_EQ(Text(kMicMaxValue), "40");
}

// Apply writes every edit in one message; the bytes the window does not edit go back as read.
TEST_F(SetDlgTest, ApplyWritesTheRecordWithTheUneditedBytesAsRead) {
    Open();
    QSignalSpy notices(dialog.get(), &CSetDlg::noticeRequested);
    Click(kByMode);
    Click(kByPower);  // bytes 1 and 2 now follow byte 0
    Click(kLockPanel);
    Click(kRouteSlSr);
    Keys(kMusicMaxSlider, Qt::Key_Left, 5);
    Click(kApply);
    const Record expected{0, 0, 0, 35, 0, 40, 75, 1, 0x93, 0x77, 0x66, 2, 0x01, 0xEE};
    Bytes write{op::kWriteMachine};
    write.insert(write.end(), expected.begin(), expected.end());
    EXPECT_EQ(RecordWrites(), std::vector<Bytes>{write});
    EXPECT_EQ(session.device.machineApplied, expected);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices[0][0].toString(), "机器设置已生效!");
    EXPECT_EQ(notices[0][1].toInt(), 1100);

    // Unedited, the record goes back exactly as read.
    dialog.reset();
    session.device.machineApplied = session.device.machineEdited = Read();
    Open();
    Click(kApply);
    Bytes asRead{op::kWriteMachine};
    const Record read = Read();
    asRead.insert(asRead.end(), read.begin(), read.end());
    EXPECT_EQ(RecordWrites(), std::vector<Bytes>{asRead});
}

TEST_F(SetDlgTest, ApplyWithoutAProcessorSaysNothingWasApplied) {
    session.link.connected = false;
    Open();
    QSignalSpy notices(dialog.get(), &CSetDlg::noticeRequested);
    Keys(kMicMaxSlider, Qt::Key_Left, 1);
    Click(kApply);
    EXPECT_TRUE(RecordWrites().empty());
    EXPECT_EQ(session.device.machineApplied, Read());
    EXPECT_EQ(session.device.machineEdited[5], 39);  // still there to apply once connected
    ASSERT_EQ(notices.size(), 1);
    EXPECT_NE(notices[0][0].toString(), "机器设置已生效!");
}

TEST_F(SetDlgTest, FactoryButtonsAskForTheirSlotAndTheCurrentOneIsHighlighted) {
    session.link.currentModeSlot = 2;
    Open();
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Control<QPushButton>(kFactoryFirst + slot)->isChecked(), slot == 2) << slot;
    QSignalSpy asked(dialog.get(), &CSetDlg::factoryModeRequested);
    Click(kFactoryFirst + 1);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0][0].toInt(), 1);
    // Nobody restored the slot: the highlight stays on the current one.
    EXPECT_FALSE(Control<QPushButton>(kFactoryFirst + 1)->isChecked());
    EXPECT_TRUE(Control<QPushButton>(kFactoryFirst + 2)->isChecked());
}

}  // namespace
}  // namespace dsptune::testing
