// Status bar panes and the wireless-microphone readouts.
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>

#include "core/state/session.h"
#include "gui/app/status_panes.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// Checks the status bar panes and microphone readouts without a device: the tests write the link
// fields or status bytes of the session directly, then compare texts and colours. CStatusPanes is
// built on that session and shows a change after Refresh(), while MicPaneText() is called on the
// device state and returns the text at once.
class StatusPanesTest : public ::testing::Test {
  protected:
    // The language index is global and outlives the fixture, so a test that ends in English would
    // change the texts the next one sees.
    void TearDown() override { SetLanguageIndex(0); }

    Session session;
};

TEST_F(StatusPanesTest, ConnectionAndModePanesFollowTheLinkAndLanguage) {
    // The disconnected rows differ in network yet expect the same kind of text and colour: network
    // matters only while connected is true.
    struct Case {
        bool connected, network;
        int language;
        const char* text;
        QColor colour;
    } const cases[] = {
        {true, false, 0, "USB：已连接", QColor(0, 150, 0)},
        {true, false, 1, "USB:Connected", QColor(0, 150, 0)},
        {true, true, 0, "IP：已连接", QColor(0, 150, 0)},
        {true, true, 1, "IP:Connected", QColor(0, 150, 0)},
        {false, true, 0, "未连接", QColor(220, 0, 0)},
        {false, false, 1, "Disconnected", QColor(220, 0, 0)},
    };
    QStatusBar bar;
    CStatusPanes panes(session, &bar);
    for (const Case& c : cases) {
        session.link.connected = c.connected;
        session.link.networkMode = c.network;
        SetLanguageIndex(c.language);
        panes.Refresh();
        QLabel* pane = panes.pane(kConnectionPaneId);
        ASSERT_NE(pane, nullptr);
        EXPECT_EQ(pane->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(pane->palette().color(QPalette::WindowText), c.colour) << c.text;
    }
    // Slots count from 0 and the pane from 1, so slot 2 reads M3.
    session.link.currentModeSlot = 2;
    SetLanguageIndex(0);
    panes.Refresh();
    EXPECT_EQ(panes.pane(kModePaneId)->text(), "当前模式:M3");
    EXPECT_EQ(panes.pane(kModePaneId)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    SetLanguageIndex(1);
    session.link.currentModeSlot = 0;
    panes.Refresh();
    EXPECT_EQ(panes.pane(kModePaneId)->text(), "Current Mode:M1");
}

TEST_F(StatusPanesTest, MicrophoneReadoutsShowBarsFrequencyAndBattery) {
    struct Case {
        size_t byte;
        // A frequency is 665.25 MHz plus 0.5 MHz per step. Value 12 is step 12, giving 671.25;
        // from 13 on the table skips steps, so 13 is step 14 and gives 672.25. Value 200 lies past
        // the table and falls back to 665.25.
        uint8_t value;
        // An id and the id 6 above it show the same readout in two places: 32927 and 32933 both
        // follow byte 10, 32931 and 32937 byte 15.
        int updateId;
        int language;
        const char* text;
    } const cases[] = {
        {8, 231, 32926, 0, "RF:■■■■■ AF:_________"},      // microphone A RF above 230
        {8, 150, 32932, 0, "RF:_________ AF:_________"},  // second place of the same readout
        {9, 10, 32926, 0, "RF:_________ AF:■■■■__"},
        {13, 1, 32929, 0, "RF:_________ AF:■_______"},  // microphone B AF
        {11, 200, 32928, 0, "电   量:■■■■__"},          // 8v = 1600
        {15, 170, 32937, 1, "Battary: ■_______"},       // 8v = 1360
        {15, 166, 32931, 1, "Battary: _________"},      // 8v = 1328
        {10, 12, 32927, 0, "频率:671.25MHz"},
        {14, 13, 32936, 1, "Freq:672.25MHz"},   // step 13 is not in the table
        {10, 199, 32933, 1, "Freq:767.25MHz"},  // the last entry, step 204
        {10, 200, 32927, 1, "Freq:665.25MHz"},
    };
    for (const Case& c : cases) {
        // Without the reset, byte 8 from an earlier row would still light the RF bars when a later
        // row sets byte 9 for AF.
        session.device.status.Clear();
        session.device.status.Set(c.byte, c.value);
        SetLanguageIndex(c.language);
        EXPECT_EQ(MicPaneText(session.device, c.updateId), QString::fromUtf8(c.text))
            << c.updateId << " value " << int(c.value);
    }
}

TEST_F(StatusPanesTest, PlacedReadoutsAreRefreshedWithThePanes) {
    QStatusBar bar;
    CStatusPanes panes(session, &bar);
    QWidget ribbon;
    QLabel* readout = panes.createMicPane(32930, &ribbon);
    EXPECT_EQ(readout->property("ctrlId").toInt(), 32930);
    session.device.status.Set(14, 1);
    panes.Refresh();
    EXPECT_EQ(readout->text(), "频率:665.75MHz");
}

}  // namespace
}  // namespace dsptune
