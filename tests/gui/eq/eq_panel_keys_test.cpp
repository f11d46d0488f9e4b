// Keyboard fine-tuning of the selected band.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "eq_panel_fixture.h"

namespace dsptune::testing {
namespace {

// Sends key presses to a shown EQ panel and checks the band's frequency, gain and Q together with
// the signals the fixture records in notes. A key acts on the band selected by a click, so the
// first test clicks the marker before pressing; the second covers a missing selection and a key
// that edits nothing.
constexpr int kBand = 0;  // the first band wins every hit test

// Each row gives a band's state, one key press and the state expected after it. Values that should
// stay are listed too, so a key that changes a second quantity fails.
struct KeyCase {
    const char* name;
    int code;
    double freqHz, gainDb, q;  // before
    Qt::Key key;
    // Ctrl adds 1 Hz to a frequency step, but makes the others finer: gain moves by 0.1 dB instead
    // of 0.2, and Q by 0.01 instead of 0.1.
    bool ctrl;
    double freqAfter, gainAfter, qAfter;
};

TEST_F(EqPanelTest, KeysStepFrequencyGainAndQOfTheSelectedBand) {
    const KeyCase cases[] = {
        {"10000 Hz is not above 10000: step 10", 1, 10000, 0, 1.41, Qt::Key_Right, false, 10010, 0, 1.41},
        {"ctrl adds 1 Hz", 1, 10000, 0, 1.41, Qt::Key_Right, true, 10011, 0, 1.41},
        {"above 10000: step 100", 1, 10001, 0, 1.41, Qt::Key_Right, false, 10101, 0, 1.41},
        {"1000 Hz: step 5", 1, 1000, 0, 1.41, Qt::Key_Left, false, 995, 0, 1.41},
        {"100 Hz with ctrl: step 2 + 1", 1, 100, 0, 1.41, Qt::Key_Left, true, 97, 0, 1.41},
        {"clamped at 20000", 1, 19950, 0, 1.41, Qt::Key_Right, false, 20000, 0, 1.41},
        {"clamped at 20", 1, 21, 0, 1.41, Qt::Key_Left, false, 20, 0, 1.41},
        {"up 0.2 dB", 1, 1000, 1, 1.41, Qt::Key_Up, false, 1000, 1.2, 1.41},
        {"down 0.1 dB with ctrl", 4, 1000, 1, 0.7, Qt::Key_Down, true, 1000, 0.9, 0.7},
        {"a low-pass gain does not move", 2, 1000, 0, 0.7, Qt::Key_Up, false, 1000, 0, 0.7},
        {"gain clamped at 15", 1, 1000, 14.9, 1.41, Qt::Key_Up, false, 1000, 15, 1.41},
        {"plus adds 0.1 to Q", 1, 1000, 0, 1.41, Qt::Key_Plus, false, 1000, 0, 1.51},
        {"main-keyboard plus key", 1, 1000, 0, 1.41, Qt::Key_Equal, false, 1000, 0, 1.51},
        {"minus with ctrl: 0.01", 1, 1000, 0, 1.41, Qt::Key_Minus, true, 1000, 0, 1.40},
        {"a high-pass Q stops at 2", 3, 1000, 0, 1.95, Qt::Key_Plus, false, 1000, 0, 2.0},
        {"Q stops at 0.1", 1, 1000, 0, 0.15, Qt::Key_Minus, false, 1000, 0, 0.1},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        panel.SetBandType(kBand, c.code);
        panel.SetBandFrequency(kBand, c.freqHz);
        panel.SetBandGain(kBand, c.gainDb);
        panel.SetBandQ(kBand, c.q);
        // The click comes after the setters because the marker's place depends on frequency and
        // gain. It also clears notes, leaving just those of the key press.
        ClickBand(kBand);
        QTest::keyClick(&panel, c.key, c.ctrl ? Qt::ControlModifier : Qt::NoModifier);
        const EqPanelBand& band = panel.Band(kBand);
        EXPECT_NEAR(band.freqHz, c.freqAfter, 1e-3);
        EXPECT_NEAR(band.gainDb, c.gainAfter, 1e-5);
        EXPECT_NEAR(band.q, c.qAfter, 1e-5);
        // One notice is expected even when nothing moves, as with the low-pass gain.
        EXPECT_EQ(notes, (std::vector<Note>{{kBandChanged, kBand}}));
    }
}

TEST_F(EqPanelTest, KeysAreSwallowedAndDoNothingWithoutASelectionOrWhenNotEditing) {
    struct {
        bool select;
        Qt::Key key;
    } const cases[] = {{false, Qt::Key_Right}, {false, Qt::Key_Plus}, {false, Qt::Key_A}, {true, Qt::Key_A}};
    for (const auto& c : cases) {
        panel.SetEqSet(0);
        if (c.select) ClickBand(kBand);
        notes.clear();
        // A hand-made event lets the test read its accepted flag afterwards. QWidget's default
        // handler ignores key presses, so the flag shows that the panel kept the key from its
        // parent.
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(&panel, &key);
        EXPECT_TRUE(key.isAccepted());
        EXPECT_TRUE(notes.empty());
        EXPECT_FLOAT_EQ(panel.Band(kBand).freqHz, 25);
        EXPECT_FLOAT_EQ(panel.Band(kBand).q, 1.41f);
    }
}

}  // namespace
}  // namespace dsptune::testing
