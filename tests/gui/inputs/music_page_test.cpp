// The microphone page: routing radios, volume and gate sliders, the four-microphone model, timer 1's
// meters and decoder format, the EQ bypass per channel and the thumbnails that open the effect EQ page.
#include <QLabel>
#include <QRadioButton>

#include "core/eq/eq_send.h"
#include "core/state/parameter_table.h"
#include "gui/app/device_info_dialog.h"
#include "gui/app/tuner_view.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_pane.h"
#include "gui/eq/eq_panel.h"
#include "gui/eq/small_eq_panel.h"
#include "gui/inputs/music_page_fixture.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/peak_meter.h"
#include "gui/widgets/ribbon_bar.h"
#include "support/eq_pane_layout.h"

namespace dsptune::testing {
namespace {

// Encodes with parameter type 1, which the routing and volume cases below expect; the noise gate
// case uses type 5 and calls the encoder itself.
uint32_t Percent(int value) {
    return EncodeParameterWord(1, value);
}

// A routing radio stands for a pair of parameters, one per channel, and a click writes both: CH B
// on microphone 2 sends 0 to address 35 and then 100 to address 62. The vectors are compared in
// order, so the channel A address has to go out first even when it is the one being switched off.
TEST_F(MusicPageTest, RoutingRadiosWriteBothChannelParameters) {
    struct Case {
        int radio;
        std::vector<DspWrite> writes;
    };
    const Case cases[] = {
        {1193, {{1, 35, Percent(0)}, {1, 62, Percent(100)}}},  // microphone 2 "CH B"
        {1190, {{1, 34, Percent(100)}, {1, 61, Percent(0)}}},  // microphone 1 "CH A"
    };
    Open(CDialogMusic::kChannelA);
    for (const Case& c : cases) {
        usb.Clear();
        Click(c.radio);
        EXPECT_EQ(Writes(), c.writes) << c.radio;
        EXPECT_TRUE(Control<QRadioButton>(c.radio)->isChecked());
    }
    // The loop clears at the top of a pass, so the writes of the last case, microphone 1 to CH A,
    // are still here.
    EXPECT_EQ(Writes().front(), (DspWrite{1, 34, Percent(100)}));

    // Just address 35 is put back, so the refresh has to check radio 1192 from the value there. It
    // must also undo the CH B choice that the first case left on the page.
    session.shadows.Set(1, 35, 100);  // a mode file routes microphone 2 back to channel A
    page->refresh();
    EXPECT_TRUE(Control<QRadioButton>(1192)->isChecked());
}

// No starting values are set: the 100 and the 20 are what the page shows for the fixture's fresh
// session. One key press moves a slider by one.
TEST_F(MusicPageTest, VolumeAndGateSlidersWriteAndShowTheirPosition) {
    struct Case {
        int slider, value;
        Qt::Key key;
        DspWrite write;
    };
    const Case cases[] = {
        {1056, 1160, Qt::Key_Down, {1, 4, Percent(99)}},               // microphone 1 volume 100 -> 99
        {1053, 1154, Qt::Key_Up, {1, 9, EncodeParameterWord(5, 21)}},  // microphone 2 noise gate 20 -> 21
    };
    Open(CDialogMusic::kChannelA);
    for (const Case& c : cases) {
        usb.Clear();
        CXBmpSlider* slider = Control<CXBmpSlider>(c.slider);
        QTest::keyClick(slider, c.key);
        // Comparing the whole list also proves that one key press sends a single write.
        EXPECT_EQ(Writes(), std::vector<DspWrite>{c.write}) << c.slider;
        // The label is compared with the slider's own position, while the write above pins the
        // number itself; together they tie text, slider and device to one value.
        EXPECT_EQ(Control<QLabel>(c.value)->text(), QString::number(slider->Pos()));
    }
}

// The model name is set before Open because the test expects a newly built page to follow it. Open
// also shows the page, without which isVisible would be false for these controls on any model.
TEST_F(MusicPageTest, MicrophonesThreeAndFourExistOnlyOnTheFourMicrophoneModel) {
    for (const char* model : {"ROWAN", "PINE", "MAPLE"}) {
        session.device.identity.setModelName(model);
        Open(CDialogMusic::kChannelA);
        // The conversion to std::string makes this a comparison of characters; two const char
        // pointers would be compared by address.
        const bool four = std::string(model) == "PINE";
        for (int id : {1187, 1188, 1194, 1197, 1054, 1059, 1156, 1166, 1172, 1173})
            EXPECT_EQ(Control(id)->isVisible(), four) << model << " " << id;
        EXPECT_TRUE(Control(1186)->isVisible());
    }
}

// showStatus is called directly, so the test feeds the status bytes and reads the result without
// waiting for a timer.
TEST_F(MusicPageTest, TimerShowsLevelsConvertersAndDecoderFormat) {
    Open(CDialogMusic::kChannelA);
    auto& status = session.device.status;
    for (size_t i = 0; i < 6; ++i) status.Set(i, uint8_t(10 * (i + 1)));
    status.Set(16, 3);  // microphone converter id
    status.Set(7, 0x52);
    page->showStatus();
    // The meters do not follow the order of their ids: status bytes 0 to 3 belong to 1170 to 1173,
    // and bytes 4 and 5 to 1168 and 1169. The values 10 to 60 all differ, so a swapped pair would
    // show.
    const int meters[] = {1170, 1171, 1172, 1173, 1168, 1169};
    for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Control<CPeakMeter>(meters[i])->Value(), status[i]) << meters[i];
    EXPECT_EQ(session.device.converters.mic, 3);
    QLabel* format = Control<QLabel>(CDialogMusic::kDecoderFormat);
    EXPECT_EQ(format->text(), "DTS");

    // The text depends on the low bits as well: 0x0F gives DTS while 0x08, with the same upper
    // four bits, gives LPCM MultiCh.
    for (uint8_t byte : {0x59, 0x0F}) {
        status.Set(7, byte);
        page->showStatus();
        EXPECT_EQ(format->text(), "DTS") << int(byte);
    }
    status.Set(7, 0x08);
    page->showStatus();
    EXPECT_EQ(format->text(), "LPCM MultiCh");
}

// The bypass parameter sits at a different module and address for the three channels. Its words
// are a plain 1 and 0, not percent words. Open clears the writes, so the list holds exactly the
// two toggles, and the second one leaves the parameter off again.
TEST_F(MusicPageTest, EqBypassTogglesTheChannelsBypassParameter) {
    struct Case {
        int channel, module, address;
    };
    for (const Case& c : {Case{0, 1, 33}, Case{1, 1, 60}, Case{2, 4, 11}}) {
        Open(c.channel);
        ASSERT_FALSE(page->eqPane()->Bypassed());
        page->eqPane()->ToggleBypass();
        EXPECT_TRUE(page->eqPane()->Bypassed());
        page->eqPane()->ToggleBypass();
        EXPECT_EQ(Writes(), (std::vector<DspWrite>{{c.module, c.address, 1}, {c.module, c.address, 0}}))
            << "channel " << c.channel;
    }
}

TEST_F(MusicPageTest, ThumbnailsShowTheChannelsEffectEqsAndAFlatLineForMusic) {
    send_band(session, 4, 0, 3, 1000, 0, 0.7);  // reverb A: a high-pass
    session.shadows.Set(2, 7, 1);               // echo A bypassed
    Open(CDialogMusic::kChannelA);
    auto* reverb = Control<CSmallEqPanel>(CDialogMusic::kReverbThumbnail);
    auto* echo = Control<CSmallEqPanel>(CDialogMusic::kEchoThumbnail);
    page->refresh();
    // A high-pass at 1000 Hz cuts the low end, so the first point of the curve has to lie deep.
    // The echo curve stays at 0 dB because its EQ is bypassed.
    EXPECT_LT(reverb->TotalDb(0), -20);
    EXPECT_NEAR(echo->TotalDb(0), 0, 0.05);

    // The channel buttons have consecutive ids, so the channel number is added to the first one.
    // Music has no effect EQs to draw, and both thumbnails must be flat at all points although the
    // reverb high-pass is still in the session.
    Click(CDialogMusic::kChannelButtonFirst + CDialogMusic::kChannelMusic);
    for (CSmallEqPanel* thumbnail : {reverb, echo})
        for (int point = 0; point < CSmallEqPanel::kPoints; ++point)
            EXPECT_NEAR(thumbnail->TotalDb(point), 0, 0.05) << point;
    EXPECT_EQ(page->eqPane()->Set(), 6);
    EXPECT_EQ(page->eqPane()->Editor()->BandList()->rowCount(), 10);

    // The dip returns with the channel, which shows that the flat line was a matter of display and
    // left the stored EQ alone.
    Click(CDialogMusic::kChannelButtonFirst);
    EXPECT_LT(reverb->TotalDb(0), -20);
}

TEST_F(MusicPageTest, EqPanelGrowsWithThePageAndTheBandListKeepsItsWidth) {
    Open(CDialogMusic::kChannelA);
    // The shared helper does the checking at both sizes; this page needs no extra step per size,
    // hence the empty callback.
    ExpectEqPaneFillsPage(*page, *page->eqPane(), {QSize(1024, 520), QSize(1500, 900)}, [](QSize) {});
}

// A stand-in for the effect EQ page that records the index it was opened with.
class EffectPageStub : public CEditorPage {
  public:
    EffectPageStub(Session& session, int index, QWidget* parent) : CEditorPage(session, parent) {
        lastIndex = index;
    }
    int kind() const override { return kEditorEffect; }
    // Static because the view creates the page through the registered factory and the test holds
    // no pointer to it. The value -1 means that no effect page was opened.
    static inline int lastIndex = -1;
};

// The index joins effect and channel: reverb A and B are 0 and 1, echo A and B are 2 and 3, so
// echo on channel 1 opens 3. The music channel opens nothing, and the view stays on the channel
// page.
TEST_F(MusicPageTest, ThumbnailsOpenTheChannelsEffectEqPage) {
    RegisterEditorPage(kEditorChannel,
                       [](Session& s, int c, QWidget* parent) { return new CDialogMusic(s, c, parent); });
    RegisterEditorPage(kEditorEffect,
                       [](Session& s, int i, QWidget* parent) { return new EffectPageStub(s, i, parent); });
    struct Case {
        int channel, thumbnail, index;
    };
    const Case cases[] = {
        {0, CDialogMusic::kReverbThumbnail, 0}, {1, CDialogMusic::kReverbThumbnail, 1},
        {0, CDialogMusic::kEchoThumbnail, 2},   {1, CDialogMusic::kEchoThumbnail, 3},
        {2, CDialogMusic::kEchoThumbnail, -1},
    };
    for (const Case& c : cases) {
        // Declared before the view, which takes it by reference, so that it is destroyed after the
        // view.
        CRibbonBar ribbon;
        CTunerView view(session, ribbon);
        view.resize(1280, 640);
        view.show();
        view.ShowEditor(kEditorChannel, c.channel);
        // Reset after the channel page is up, so a value other than -1 can come from the click
        // alone.
        EffectPageStub::lastIndex = -1;
        // The page belongs to the view here and the fixture's own page pointer is empty, so the
        // fixture's Control and Click cannot be used.
        QWidget* thumbnail = view.findChild<QWidget*>(QStringLiteral("ctrl%1").arg(c.thumbnail));
        ASSERT_NE(thumbnail, nullptr);
        QTest::mouseClick(thumbnail, Qt::LeftButton, {}, thumbnail->rect().center());
        EXPECT_EQ(view.editorKind(), c.index < 0 ? kEditorChannel : kEditorEffect) << c.channel;
        EXPECT_EQ(EffectPageStub::lastIndex, c.index) << c.channel << " " << c.thumbnail;
    }
}

}  // namespace
}  // namespace dsptune::testing
