// The device information box: converter names, the identity lines and the hidden controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QTest>

#include "core/release.h"
#include "core/state/session.h"
#include "gui/app/device_info_dialog.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// The session belongs to the fixture and each box is a local of its test, so a box is gone before
// the session it was given.
class DeviceInfoTest : public ::testing::Test {
  protected:
    // Controls are found by object name, "ctrl" followed by the id; the result is null when no
    // child of that type has the name.
    template <typename Control>
    static Control* Find(CAboutDlg& box, int id) {
        return box.findChild<Control*>(QString("ctrl%1").arg(id));
    }

    Session session;
};

// Inputs and outputs number their converters differently: id 1 is AK5358 for MIC, NONE for Music
// and AK4396 for an output. Id 4 is known for MIC but not for Music. The comparison is exact, down
// to the space after the last name.
TEST_F(DeviceInfoTest, ConverterNamesByIdWithUnknownIdsShownAsIdZero) {
    struct Case {
        ConverterIds ids;
        const char* text;
    } const cases[] = {
        {{1, 1, 1, 2, 3, 4}, "MIC:AK5358\nMusic:NONE\nCH12:AK4396\nCH34:CS4398\nCH56:耳放板\nCH78:PCM1794 "},
        {{4, 3, 0, 0, 0, 0}, "MIC:CS5381\nMusic:AK5720\nCH12:未知\nCH34:未知\nCH56:未知\nCH78:未知 "},
        {{5, 4, 9, 5, 1, 2}, "MIC:未知\nMusic:未知\nCH12:未知\nCH34:未知\nCH56:AK4396\nCH78:CS4398 "},
    };
    for (const Case& c : cases) EXPECT_EQ(ConverterText(c.ids), QString::fromUtf8(c.text));
}

TEST_F(DeviceInfoTest, ConverterIdsComeFromTheirStatusBytes) {
    auto& status = session.device.status;
    // The outputs lie in descending order: byte 20 is CH12, 19 is CH34, 18 is CH56 and 17 is CH78,
    // so the values 1 to 4 name them in turn. Bytes 16 and 22 supply the two inputs.
    for (auto [index, value] : {std::pair{16, 2}, {17, 4}, {18, 3}, {19, 2}, {20, 1}, {22, 2}})
        status.Set(size_t(index), uint8_t(value));
    session.device.converters = ConverterIds::FromStatus(status);
    EXPECT_EQ(ConverterText(session.device.converters),
              QString::fromUtf8(
                  "MIC:PCM4202\nMusic:PCM4202\nCH12:AK4396\nCH34:CS4398\nCH56:耳放板\nCH78:PCM1794 "));
}

TEST_F(DeviceInfoTest, DisconnectedBoxShowsTheProgramAndDashesForTheDevice) {
    // The language is chosen before the box is built, because the licence line is expected in
    // Chinese.
    SetLanguageIndex(0);
    CAboutDlg box(session);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* program = box.findChild<QLabel*>(QString::fromLatin1(CAboutDlg::kProgramName));
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->isVisible());
    EXPECT_EQ(program->text(), QStringLiteral("dsptune %1\nMIT 许可证").arg(QString::fromLatin1(kVersion)));
    const struct {
        int id;
        const char* text;
    } fields[] = {
        {CAboutDlg::kMcuId, "MCU Ver:— CMD Ver:—"},
        {CAboutDlg::kDspId, "DSP Ver:—"},
        {CAboutDlg::kConvertersId, "MIC:—\nMusic:—\nCH12:—\nCH34:—\nCH56:—\nCH78:— "},
    };
    for (const auto& field : fields) {
        QLabel* label = Find<QLabel>(box, field.id);
        EXPECT_EQ(label->text(), QString::fromUtf8(field.text)) << field.id;
        EXPECT_TRUE(label->isVisible()) << field.id;
    }
}

TEST_F(DeviceInfoTest, ConnectedBoxShowsIdentityAndRevealsHiddenControlsOnCtrlShiftF11) {
    // The identity is filled in before the box is built, since the box takes its texts from the
    // session on construction.
    session.link.connected = true;
    IdentityRecord& identity = session.device.identity;
    identity.setModelName("ROWAN");
    identity.setMcuVersion("2017-01-05");
    identity.setDspVersion("2017-02-06");
    identity.setProtocolVersion(20);
    session.device.converters = {1, 2, 1, 1, 1, 1};

    CAboutDlg box(session);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    auto* model = Find<QLabel>(box, CAboutDlg::kModelId);
    auto* peak = Find<QCheckBox>(box, CAboutDlg::kPeakId);
    EXPECT_EQ(Find<QLabel>(box, CAboutDlg::kMcuId)->text(), "MCU Ver:2017-01-05 CMD Ver:01");
    EXPECT_EQ(Find<QLabel>(box, CAboutDlg::kDspId)->text(), "DSP Ver:2017-02-06");
    EXPECT_TRUE(Find<QLabel>(box, CAboutDlg::kMcuId)->isVisible());
    EXPECT_EQ(model->text(), "Module:ROWAN");
    EXPECT_TRUE(Find<QLabel>(box, CAboutDlg::kConvertersId)->text().startsWith("MIC:AK5358\nMusic:PCM4202"));

    // Ctrl+F11 without Shift must reveal nothing; only the full chord does.
    QTest::keyClick(&box, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_FALSE(model->isVisible());
    EXPECT_FALSE(peak->isVisible());
    QTest::keyClick(&box, Qt::Key_F11, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(model->isVisible());
    ASSERT_TRUE(peak->isVisible());

    // The tick reaches the session at once, with no confirming button in between.
    QTest::mouseClick(peak, Qt::LeftButton, {}, QPoint(6, peak->height() / 2));  // on the box itself
    EXPECT_TRUE(session.link.statusPollEnabled);
}

// The command version follows from the protocol version: 20 gives 01 in the connected box, 17
// gives 00 here. The box is not shown, as the label has its text from the constructor.
TEST_F(DeviceInfoTest, OldProtocolShowsCommandVersionZero) {
    session.link.connected = true;
    session.device.identity.setProtocolVersion(17);
    CAboutDlg box(session);
    EXPECT_TRUE(Find<QLabel>(box, CAboutDlg::kMcuId)->text().endsWith("CMD Ver:00"));
}

}  // namespace
}  // namespace dsptune
