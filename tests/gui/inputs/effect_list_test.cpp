// The effect parameter list of the microphone page: row selection, arrow keys and wheel writing the
// channel's echo, reverb and frequency-shift parameters, and the music channel without effects.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QWheelEvent>

#include "core/state/decode_image.h"
#include "gui/eq/small_eq_panel.h"
#include "gui/inputs/music_page_fixture.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune::testing {
namespace {

// Rows count from 0, while the list's first column numbers them from 1.
constexpr int kReverbTimeRow = 2, kEchoLevelRow = 3, kShiftRow = 8;

class EffectListTest : public MusicPageTest {
  protected:
    // Looked up afresh on each call, so it stays right when a test opens the page more than once.
    QTableWidget* List() { return Control<QTableWidget>(CDialogMusic::kEffectList); }

    void SelectRow(int row) {
        QTableWidget* list = List();
        // visualRect gives viewport coordinates, which is why the click goes to the viewport and
        // not to the list itself.
        const QPoint cell = list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell);
    }
    void Press(Qt::Key key, int times = 1) {
        // Zero times sends nothing. The shift test relies on this when a step consists of a single
        // key press.
        for (int i = 0; i < times; ++i) QTest::keyClick(List(), key);
    }
    void Wheel(int delta) {
        QWidget* viewport = List()->viewport();
        const QPointF at = viewport->rect().center();
        // A delta of 120 is one wheel notch, and a negative one turns towards the user, which
        // lowers the value here.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(viewport, &wheel);
    }
    QString ValueCell(int row) { return List()->item(row, 2)->text(); }
    QString Edit() { return Control<QLineEdit>(CDialogMusic::kValueEdit)->text(); }
};

TEST_F(EffectListTest, ColumnsAndRowNamesFollowTheLanguage) {
    struct Case {
        int language;
        QStringList headers;
        QString firstName, lastName, shiftOff;
    };
    const Case cases[] = {
        {0, {"", "参数名", "参数值"}, "混响电平", "话筒移频", "关闭"},
        {1, {" ", "Parameter name", "Value"}, "Reverb Level", "Shift Frequency", "Off"},
    };
    Open(CDialogMusic::kChannelA);
    QTableWidget* list = List();
    EXPECT_EQ(list->columnWidth(0), 50);
    EXPECT_EQ(list->columnWidth(1), 130);
    // The mask drops the vertical flags, so only the horizontal alignment is compared.
    EXPECT_EQ(list->horizontalHeaderItem(1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(list->item(0, 1)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_EQ(list->item(0, 2)->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // Written straight into the working state. The list picks it up at the retranslate below,
    // which therefore has to rewrite the value cells and not just the names.
    session.working.micShiftFrequency[0] = 1;  // shift off
    for (const Case& c : cases) {
        SetLanguageIndex(c.language);
        page->retranslate();
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(list->horizontalHeaderItem(column)->text(), c.headers[column]) << c.language;
        EXPECT_EQ(list->item(0, 0)->text(), "1");
        EXPECT_EQ(list->item(0, 1)->text(), c.firstName);
        EXPECT_EQ(list->item(kShiftRow, 1)->text(), c.lastName);
        EXPECT_EQ(ValueCell(kShiftRow), c.shiftOff);
        // The label beside the list must follow the language as well, without a new selection.
        EXPECT_EQ(Control<QLabel>(CDialogMusic::kParameterName)->text(), c.firstName) << "row 0 is selected";
    }
}

TEST_F(EffectListTest, ReverbTimeIsShownInMillisecondsAndSentAsHundredthsInBothWords) {
    Open(CDialogMusic::kChannelA);
    EXPECT_EQ(ValueCell(kReverbTimeRow), "2818ms");  // factory index 56
    SelectRow(kReverbTimeRow);
    // The slider moves over the index and not over milliseconds: index 56 shows as 2818ms, index
    // 57 as 2867ms.
    EXPECT_EQ(Control<CXBmpSlider>(CDialogMusic::kValueSlider)->Maximum(), 100);

    Press(Qt::Key_Up);
    EXPECT_EQ(ValueCell(kReverbTimeRow), "2867ms");
    // One notch down undoes the key press, so the wheel and the arrow keys are shown to move by
    // the same step.
    Wheel(-120);
    EXPECT_EQ(ValueCell(kReverbTimeRow), "2818ms");
    EXPECT_EQ(Edit(), "2818ms");

    const std::vector<DspWrite> writes = Writes();
    // Two steps with two words each. Writes 0 and 1 carry 0.57 for index 57, writes 2 and 3 carry
    // 0.56 for index 56.
    ASSERT_EQ(writes.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(writes[i].module, 3);
        // Within each step address 10 comes first, then address 11, both with the same value.
        EXPECT_EQ(writes[i].address, 10 + int(i % 2));
        EXPECT_NEAR(BitsFloat(writes[i].word), i < 2 ? 0.57 : 0.56, 1e-6);
    }
}

TEST_F(EffectListTest, ShiftWritesOffRateAndDelayInOrderAndOffAlone) {
    SetLanguageIndex(1);
    Open(CDialogMusic::kChannelA);
    SelectRow(kShiftRow);
    ASSERT_EQ(Edit(), "5Hz");  // factory shift

    struct Step {
        Qt::Key key;
        int presses;
        int hz;
        double rate;
        uint32_t delay;
    };
    // The steps build on each other from the factory 5 Hz: 6, back to 5, then 8, so their order
    // matters. The rate is 2 * pi * Hz / 48000, for example 0.000785398 at 6 Hz.
    for (const Step& step :
         {Step{Qt::Key_Right, 1, 6, 0.000785398, 800}, Step{Qt::Key_Left, 1, 5, 0.000654498, 1200},
          Step{Qt::Key_Up, 3, 8, 0.001047198, 300}}) {
        // All presses but the last are made before the capture is cleared, so the three writes
        // below belong to one step only.
        Press(step.key, step.presses - 1);
        usb.Clear();
        Press(step.key);
        const std::vector<DspWrite> writes = Writes();
        ASSERT_EQ(writes.size(), 3u) << step.hz;
        // Address 40 is the off flag. It is cleared first, then the rate goes to 38 and the delay
        // to 39.
        EXPECT_EQ(writes[0], (DspWrite{1, 40, 0}));
        EXPECT_EQ(writes[1].address, 38);
        EXPECT_NEAR(BitsFloat(writes[1].word), step.rate, 1e-9);
        EXPECT_EQ(writes[2], (DspWrite{1, 39, step.delay}));
        EXPECT_EQ(Edit(), QString("%1Hz").arg(step.hz));
        EXPECT_EQ(session.working.micShiftFrequency[0], step.hz);
    }

    Press(Qt::Key_Down, 6);  // 8 -> 2
    usb.Clear();
    Press(Qt::Key_Down);
    // From 2 Hz the next step down is the value 1, which means off. Only the flag is written then,
    // with no rate or delay.
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{1, 40, 1}}));
    EXPECT_EQ(ValueCell(kShiftRow), "Off");
    Press(Qt::Key_Down);  // clamped at the bottom of the range: off again
    // A press at the limit changes nothing but is still sent.
    EXPECT_EQ(Writes().back(), (DspWrite{1, 40, 1}));
}

TEST_F(EffectListTest, RowsWriteTheSelectedChannelsAddresses) {
    struct Case {
        int channel;
        int module, address;
        QColor text;
    };
    for (const Case& c : {Case{CDialogMusic::kChannelA, 2, 9, QColor(0, 200, 255)},
                          Case{CDialogMusic::kChannelB, 2, 23, QColor(0, 255, 0)}}) {
        // The page opens on channel A both times. For channel B the button click has to move the
        // open page's rows to the other addresses.
        Open(CDialogMusic::kChannelA);
        Click(CDialogMusic::kChannelButtonFirst + c.channel);
        SelectRow(kEchoLevelRow);
        // Drops whatever the channel change and the row selection sent, so that only the key press
        // is counted.
        usb.Clear();
        Press(Qt::Key_Left);  // factory 65 % -> 64 %
        const std::vector<DspWrite> writes = Writes();
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].module, c.module);
        EXPECT_EQ(writes[0].address, c.address) << "channel " << c.channel;
        // Percentages go out as fractions in a float word, so 64 % is 0.64, compared with a
        // tolerance for the rounding to float.
        EXPECT_NEAR(BitsFloat(writes[0].word), 0.64, 1e-6);
        EXPECT_EQ(ValueCell(kEchoLevelRow), "64%");
        // The row's text colour tells the user which channel is being edited.
        EXPECT_EQ(List()->item(kEchoLevelRow, 1)->foreground().color(), c.text);
    }
}

TEST_F(EffectListTest, EchoPredelayIsSentInSamples) {
    Open(CDialogMusic::kChannelB);
    SelectRow(4);
    Press(Qt::Key_Right);  // 2 ms -> 3 ms
    Press(Qt::Key_Left);   // back to the bottom of the range
    Press(Qt::Key_Left);
    // One millisecond is 48 samples, so 3 ms is 144 and 2 ms is 96. The last press is already at
    // the lower limit and sends 96 once more.
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{2, 24, 144}, {2, 24, 96}, {2, 24, 96}}));
    EXPECT_EQ(Edit(), "2ms");
}

TEST_F(EffectListTest, MusicChannelHasNoEffectControls) {
    Open(CDialogMusic::kChannelA);
    Click(CDialogMusic::kChannelButtonFirst + CDialogMusic::kChannelMusic);
    for (int id : {CDialogMusic::kEffectList, CDialogMusic::kValueSlider, CDialogMusic::kValueEdit,
                   CDialogMusic::kParameterName, CDialogMusic::kEchoMono, CDialogMusic::kEchoStereo,
                   CDialogMusic::kReverbThumbnail, CDialogMusic::kEchoThumbnail})
        EXPECT_FALSE(Control(id)->isEnabled()) << id;
    // Neither a key on the list nor a click on the radio may write while the controls are
    // disabled.
    Press(Qt::Key_Up);
    Click(CDialogMusic::kEchoStereo);
    EXPECT_TRUE(Writes().empty());

    // Going back to a microphone channel has to enable the controls again, not leave them as the
    // music channel set them.
    Click(CDialogMusic::kChannelButtonFirst);
    EXPECT_TRUE(Control(CDialogMusic::kEffectList)->isEnabled());
    EXPECT_TRUE(Control(CDialogMusic::kReverbThumbnail)->isEnabled());
}

TEST_F(EffectListTest, EchoTypeRadiosWriteTheChannelsEchoType) {
    Open(CDialogMusic::kChannelB);
    Click(CDialogMusic::kEchoStereo);
    Click(CDialogMusic::kEchoMono);
    // Channel B's echo type is at module 2, address 22, with 1 for stereo and 0 for mono. Each
    // click makes one write.
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{2, 22, 1}, {2, 22, 0}}));
}

}  // namespace
}  // namespace dsptune::testing
