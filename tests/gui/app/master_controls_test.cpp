// The ribbon's master controls against the simulated processor: guards, notices, label formats, the
// pitch word and the wheel over the ribbon.
#include <QCheckBox>
#include <QSignalBlocker>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include "core/state/device_state.h"
#include "gui/app/master_table.h"
#include "gui/app/notice_window.h"
#include "gui/app/ribbon_layout.h"
#include "gui/widgets/ribbon_panel.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// The tests move sliders, click check boxes and turn the wheel on the ribbon, then compare three
// results: the messages the simulated processor received, the twin control in the other category,
// and the notice or label text. Limits and pitch are put straight into session.device where a test
// needs a known starting state. Sent(0x09, 9) gives the parameter writes in the order they went
// out, so back() is the effect of the latest action. Since a slider signals only real changes,
// successive steps use different values.
constexpr int kMicInput = 32829, kMicOutput = 32858, kMicMuteInput = 32847;

// Without a notice window this gives an empty string, so a test can compare the text without
// checking the pointer first.
QString NoticeText() {
    return NoticeWindow() ? NoticeWindow()->text() : QString();
}

TEST_F(ShellTest, MicrophoneVolumeKeepsToTheMaximumAndStillSendsWhileMuted) {
    StartShell();
    session.device.machineApplied[kMaxMicVolumeByte] = 60;

    // 80 is above the limit of 60, so the slider falls back to 60, its twin follows, and the
    // message carries 60 as well.
    slider(kMicInput)->setValue(80);
    EXPECT_EQ(NoticeText(), "不能超过最大话筒音量!");
    EXPECT_EQ(slider(kMicInput)->value(), 60);
    EXPECT_EQ(slider(kMicOutput)->value(), 60);
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(Sent(0x09, 9).empty());
    EXPECT_EQ(Sent(0x09, 9).back(), ParameterWrite(1, 14, 60));

    // Muting is a parameter of its own, 15 beside the volume's 14, and the check box in the other
    // category has to follow the click.
    QTest::mouseClick(ribbon().elementAs<QCheckBox>(kMicMuteInput), Qt::LeftButton);
    EXPECT_EQ(Sent(0x09, 9).back(), ParameterWrite(1, 15, 0));
    EXPECT_TRUE(ribbon().elementAs<QCheckBox>(32859)->isChecked());

    slider(kMicInput)->setValue(30);
    EXPECT_EQ(Sent(0x09, 9).back(), ParameterWrite(1, 14, 30));
    EXPECT_EQ(NoticeText(), "当前是静音状态");

    SetLanguageIndex(1);
    // 31 and not 30 again: QSlider emits no valueChanged for the value it already has, so nothing
    // would be sent and no new notice shown.
    slider(kMicInput)->setValue(31);
    EXPECT_EQ(Sent(0x09, 9).back(), ParameterWrite(1, 14, 31));
    EXPECT_EQ(NoticeText(), "vol is mute");
}

// Each guarded volume keeps to its own maximum; English has one text for both.
TEST_F(ShellTest, VolumeGuardNoticeNamesTheLimitInTheUsersLanguage) {
    StartShell();
    session.device.machineApplied[kMaxMicVolumeByte] = 60;
    session.device.machineApplied[kMaxMusicVolumeByte] = 40;
    const struct {
        int language, slider, twin, max;
        const char* notice;
    } cases[] = {
        {0, 32831, 32867, 40, "不能超过最大音乐音量!"},
        {1, 32831, 32867, 40, "Mic vol can't over max value!"},
        {1, kMicInput, kMicOutput, 60, "Mic vol can't over max value!"},
    };
    for (const auto& c : cases) {
        SetLanguageIndex(c.language);
        // Five above the limit, so 45 must come back as 40 and 65 as 60. The second case moves the
        // same slider as the first, which by then rests at 40, so 45 is again a change.
        slider(c.slider)->setValue(c.max + 5);
        EXPECT_EQ(NoticeText(), QString::fromUtf8(c.notice)) << c.slider;
        EXPECT_EQ(NoticeWindow()->timeout(), 1100);
        EXPECT_EQ(slider(c.twin)->value(), c.max) << c.slider;
    }
}

TEST_F(ShellTest, LabelsRightAlignTheValueInTheirLanguage) {
    StartShell();
    slider(kMicInput)->setValue(7);
    // One slider move has to rewrite the label in both categories.
    for (int label : {32832, 32857})
        EXPECT_EQ(ribbon().elementAs<QToolButton>(label)->text(), "话筒音量:  7");

    SetLanguageIndex(1);
    slider(32846)->setValue(12);
    EXPECT_EQ(ribbon().elementAs<QToolButton>(32878)->text(), "Noisegate:     12");
    slider(kMicInput)->setValue(40);
    EXPECT_EQ(ribbon().elementAs<QToolButton>(32857)->text(), "Mic    Vol:  40");
}

TEST_F(ShellTest, PitchSendsItsWordAndShowsOnBothSliders) {
    StartShell();
    const struct {
        int pitch;
        uint8_t word;
    } cases[] = {{-5, 0x00}, {5, 0x0A}, {-2, 0x03}};
    // The word is the pitch plus 5, which makes the range -5 to 5 unsigned: -5 gives 0, -2 gives 3
    // and 5 gives 10. The last case leaves the device at -2, which the timer check below relies
    // on.
    for (const auto& c : cases) {
        slider(32841)->setValue(c.pitch);
        ASSERT_FALSE(Sent(0x09, 9).empty());
        EXPECT_EQ(Sent(0x09, 9).back(), (Bytes{0x09, 0x00, 4, 21, 1, 0, 0, 0, c.word})) << c.pitch;
        EXPECT_EQ(slider(32880)->value(), c.pitch);
        EXPECT_EQ(session.device.pitchDisplay, c.pitch);
        EXPECT_EQ(ribbon().panel(kInputCategory, kPitchPanel)->caption(), PitchText(kPitchPrefix, c.pitch));
    }
    // Timer 4 brings the sliders back to the pitch the device reports.
    {
        // With its signals blocked the slider moves to 4 without sending anything, so the device
        // still holds -2. The blocker's scope ends before the wait, so the slider signals normally
        // again by then.
        const QSignalBlocker quiet(slider(32841));
        slider(32841)->setValue(4);
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return slider(32841)->value() == -2; }, 3000));
}

TEST_F(ShellTest, EnglishRibbonNamesItsPanelsWithThePitch) {
    StartShell();
    const struct {
        int pitch;
        const char* caption;
    } cases[] = {{-2, "Music Pitch-2"}, {0, "Music Pitch+0"}};
    for (const auto& c : cases) {
        // Back to 0 before each click, so that the click has to switch to English and write the
        // captions anew. The pitch is set before the click for the same reason. Zero is shown with
        // a plus sign.
        SetLanguageIndex(0);
        session.device.pitchDisplay = c.pitch;
        QTest::mouseClick(ribbon().elementAs<QToolButton>(32805), Qt::LeftButton);
        ASSERT_EQ(LanguageIndex(), 1);
        EXPECT_EQ(ribbon().categoryName(kInputCategory), "Input");
        EXPECT_EQ(ribbon().panel(kInputCategory, 0)->caption(), "Mic  Vol");
        EXPECT_EQ(ribbon().panel(kOutputCategory, kPitchPanel)->caption(), c.caption);
        EXPECT_EQ(ribbon().elementAs<QCheckBox>(kMicMuteInput)->text(), "Mute");
    }
}

TEST_F(ShellTest, WheelOverTheOutputEchoPanelMovesAndSendsBothEchoSliders) {
    StartShell();
    ribbon().setActiveCategory(kOutputCategory);
    const int before = slider(32864)->value();
    // Cleared after the starting value is read and just before the wheel turns, so the exact
    // comparison at the end sees the wheel's messages alone.
    ClearSent();

    CRibbonPanel* echo = ribbon().panel(kOutputCategory, 3);
    const QPointF inside(echo->width() / 2.0, 4);
    // An angle delta of 120 is one notch of an ordinary wheel and must move the sliders by one
    // step.
    QWheelEvent turn(inside, echo->mapToGlobal(inside), {}, QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QApplication::sendEvent(echo, &turn);

    EXPECT_EQ(slider(32864)->value(), before + 1);
    EXPECT_EQ(slider(32806)->value(), before + 1);
    // The same write is expected twice, because both echo sliders move and each sends its own.
    EXPECT_EQ(Sent(0x09, 9),
              (std::vector<Bytes>{ParameterWrite(2, 28, before + 1), ParameterWrite(2, 28, before + 1)}));
}

}  // namespace
}  // namespace dsptune::testing
