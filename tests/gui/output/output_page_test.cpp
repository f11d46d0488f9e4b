// The output channel page: what its controls write and to which channels (the linked set or the
// channel alone), the link boxes' question, the crossover drop-down of the composite band, the
// compressor on a linked pair and the delay controls' enabling.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

#include "core/dsp/compressor_record.h"
#include "core/dsp/crossover_family.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/response.h"
#include "core/output/channel_delay.h"
#include "core/output/channel_settings.h"
#include "core/output/output_channel.h"
#include "gui/eq/eq_panel.h"
#include "gui/output/dialog_output.h"
#include "gui/output/output_page_fixture.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune::testing {
namespace {

// Factory roles: CH 1 FR, CH 2 FL, CH 3 SBR, CH 4 SBL, CH 5 CEN, CH 6 SUB, CH 7 SR, CH 8 SL.
constexpr int kCh1 = 0, kCh2 = 1, kCh3 = 2, kCh5 = 4, kCh6 = 5, kCh8 = 7;

// Adds to the shared page fixture the set-up this page depends on: roles in the shadows and the
// stored link flags. Both are put in place before Open in these tests, because Open builds a new
// page and then clears the writes. CH 1 to CH 8 are modules 5 to 12.
class OutputChannelPageTest : public OutputPageTest {
  protected:
    // This hides the template of the same name in the base class, which is why the call names the
    // base.
    CDialogOutput* Open(int channel) { return OutputPageTest::Open<CDialogOutput>(channel); }
    void SetRole(int channel, int role) {
        session.shadows.Set(OutputModule(channel), output_address::kRole, role);
    }
    void SetLinks(bool front) {
        // A default ChannelLinks has its flags on, so the other links stay on and just the front
        // pair varies.
        ChannelLinks links;
        links.front = front;
        OutputLinks().Write(links);
    }
    // Presses on the marker of a band of the page's EQ panel.
    void PressBand(int band) {
        CEqPanel* panel = Control<CEqPanel>(1040);
        panel->repaint();  // the markers take their places when drawn
        const EqPanelBand& b = panel->Band(band);
        // Marker positions count from the corner of the plot, so the plot's own offset in the
        // panel is added.
        QTest::mouseClick(panel, Qt::LeftButton, {},
                          QPoint(panel->Plot().left + b.markerX, panel->Plot().top + b.markerY));
    }
};

// Which channels follow a mix slider depends on role and link flag. With CH 1 and CH 2 both FL,
// the slider writes modules 5 and 6 when the front pair is linked and 5 alone when it is not. Two
// channels with the SUB role do not form a linked set: CH 6 writes module 10 and leaves CH 3
// alone.
TEST_F(OutputChannelPageTest, MixSlidersWriteEveryChannelOfTheLinkedSet) {
    struct Case {
        const char* name;
        int channel;
        bool frontLinked;
        int slider, text, address;
        std::vector<int> modules;
    } const cases[] = {
        {"FL on CH 1 and CH 2, linked", kCh1, true, 1041, 1127, 20, {5, 6}},
        {"FL on CH 1 and CH 2, not linked", kCh1, false, 1041, 1127, 20, {5}},
        {"SUB on CH 3 and CH 6", kCh6, true, 1044, 1130, 23, {10}},
        {"CEN", kCh5, true, 1042, 1128, 21, {9}},
    };
    SetRole(kCh1, kRoleFrontLeft);
    SetRole(kCh3, kRoleSub);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetLinks(c.frontLinked);
        // The cases share one session, so the level is put back to 100 on all channels; the key
        // press then has to give 99.
        for (int channel = 0; channel < kOutputChannelCount; ++channel)
            session.shadows.Set(OutputModule(channel), uint8_t(c.address), 100);
        Open(c.channel);
        QTest::keyClick(Control<CXBmpSlider>(c.slider), Qt::Key_Down);  // 100 -> 99
        std::vector<DspWrite> expected;
        for (int module : c.modules) expected.push_back({module, c.address, {Percent(99)}});
        EXPECT_EQ(Writes(), expected);
        EXPECT_EQ(Control<QLabel>(c.text)->text(), "99%");
    }
}

// The page has these boxes for other channels too: with CH 1 open, box 1047 writes module 6 and
// box 1061 module 12. Comparing the full list shows that the linked partner gets nothing.
TEST_F(OutputChannelPageTest, MuteAndPolarityWriteTheirOwnChannelOnly) {
    struct Case {
        int language, box;
        const char* text;
        DspWrite write;
    } const cases[] = {
        {0, 1045, "静音", {5, 26, {0x00000000}}},
        {1, 1047, "Mute", {6, 26, {0x00000000}}},
        {0, 1054, "相位180°", {5, 25, {0xBF7FFFFE}}},
        {1, 1061, "Phase 180°", {12, 25, {0xBF7FFFFE}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        SetLanguageIndex(c.language);
        load_language_table();
        Open(kCh1);  // linked with CH 2
        EXPECT_EQ(Control<QCheckBox>(c.box)->text(), QString::fromUtf8(c.text));
        Click(c.box);
        EXPECT_EQ(Writes(), std::vector<DspWrite>{c.write});
        Click(c.box);  // back: sounding, normal polarity
        // Both clicks are in the list by now, so the second is the last entry. The unmuted and the
        // normal polarity state share one word, a value just above 1.0; the reversed polarity is
        // just short of -1.0.
        EXPECT_EQ(Writes().back(), (DspWrite{c.write.module, c.write.address, {0x3F800001}}));
    }
}

// The question appears when the box has a pair to link and the two channels differ. Yes then
// copies what differs, here one level from CH 1 to CH 2, and nothing goes to CH 1.
TEST_F(OutputChannelPageTest, CheckingALinkBoxOffersToMakeThePairTheSame) {
    struct Case {
        const char* name;
        int box;
        bool differ, answer;
        int questions;
        std::vector<DspWrite> writes;
        bool checked;
    } const cases[] = {
        {"Yes copies from CH 1", 1062, true, true, 1, {{6, 20, {Percent(100)}}}, true},
        {"No leaves the box unchecked", 1062, true, false, 1, {}, false},
        {"equal channels need no question", 1062, false, true, 0, {}, true},
        {"a single SL/SR channel", 1064, true, true, 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChannelLinks links;
        // Both links start off, so that the click checks the box.
        links.front = links.side = false;
        OutputLinks().Write(links);
        // With CH 8 turned into a SUB, the side box has a single channel left and nothing to
        // compare.
        SetRole(kCh8, c.box == 1064 ? kRoleSub : kRoleSideLeft);
        WriteMixLevel(session, kCh2, MixLevel::kDirect, c.differ ? 50 : 100);
        WriteMixLevel(session, kCh1, MixLevel::kDirect, 100);
        CDialogOutput* page = Open(kCh1);
        std::vector<QString> questions;
        // Takes the place of the dialog and answers at once. It refers to variables of this pass,
        // so it may be called during this pass alone; the next Open destroys the page that holds
        // it.
        page->setQuestion([&](const QString& text) {
            questions.push_back(text);
            return c.answer;
        });
        Click(c.box);
        EXPECT_EQ(int(questions.size()), c.questions);
        if (!questions.empty()) {
            EXPECT_EQ(questions[0], QString("参数不一致，同步参数吗？"));
        }
        EXPECT_EQ(Writes(), c.writes);
        EXPECT_EQ(Control<QCheckBox>(c.box)->isChecked(), c.checked);
        // The stored flag is checked along with the box: a refused question must leave both off.
        const ChannelLinks stored = OutputLinks().Read();
        EXPECT_EQ(c.box == 1062 ? stored.front : stored.side, c.checked);
    }
}

// Two conditions must hold together. Radio 1205 on band 0 does not bring up the list, and neither
// does band 9 with radio 1204. Control 1215 comes and goes with the list.
TEST_F(OutputChannelPageTest, CrossoverListBelongsToTheCrossoverBandAsLowOrHighPass) {
    struct Case {
        int band, typeRadio;
        bool shown;
        const char* family;
    } const cases[] = {
        {0, 1205, false, ""},
        {9, 1204, false, ""},
        {9, 1205, true, "Butterworth 24dB"},
        {9, 1206, true, "Butterworth 24dB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "band " << c.band << " radio " << c.typeRadio);
        Open(kCh1);
        // The band is selected first, since the type radios act on the selected band.
        PressBand(c.band);
        Click(c.typeRadio);
        auto* list = Control<QComboBox>(1134);
        EXPECT_EQ(list->isVisible(), c.shown);
        EXPECT_EQ(Control(1215)->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(list->currentText(), c.family);
        }
    }
}

// A family is spread over four consecutive band records starting at the composite band. For
// Butterworth 18dB the first two codes differ between the two filter types, and the last two
// sections hold code 1 in both.
TEST_F(OutputChannelPageTest, ChoosingACrossoverFamilyWritesItsFourCodesToTheLinkedSet) {
    struct Case {
        int typeRadio;
        CrossoverCodes codes;  // Butterworth 18dB
    } const cases[] = {{1205, {14, 10, 1, 1}}, {1206, {15, 11, 1, 1}}};
    for (const Case& c : cases) {
        Open(kCh1);
        PressBand(kCompositeMaster);
        Click(c.typeRadio);
        auto* list = Control<QComboBox>(1134);
        list->setFocus();
        // One entry up from the 24dB family that the previous test finds on this band.
        QTest::keyClick(list, Qt::Key_Up);  // Butterworth 24dB -> 18dB
        EXPECT_EQ(list->currentText(), "Butterworth 18dB");
        for (int channel : {kCh1, kCh2}) {
            // The result is read from the session's EQ block and not from the link. Output
            // channels have consecutive sets, so CH 2 is one after CH 1.
            const std::vector<EqBandRecord> records =
                ReadSetRecords(session.device.eqBlock, kFirstChannelSet + channel);
            for (int section = 0; section < 4; ++section)
                EXPECT_EQ(records[size_t(kCompositeMaster + section)].code, c.codes[size_t(section)])
                    << "CH " << channel + 1 << " section " << section;
        }
    }
}

// Moving one slider sends the complete record, with the other settings taken along. The linked
// channel gets the same record as CH 1, so its own compressor settings are replaced as a whole.
TEST_F(OutputChannelPageTest, CompressorSliderWritesAllFourSettingsToTheLinkedChannel) {
    Open(kCh1);
    // A copy from before the key press: threshold and ratio have to come through unchanged.
    const CompressorSettings before = session.working.compressors[kCh1];
    QTest::keyClick(Control<CXBmpSlider>(1017), Qt::Key_Up);                // attack 1 -> 2 ms
    const CompressorSettings after{before.threshold, before.ratio, 2, 99};  // release 99.99683 in whole ms
    const auto words = EncodeCompressorRecord(after);
    const std::vector<uint32_t> record(words.begin(), words.end());
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{5, 27, record}, {6, 27, record}}));
    EXPECT_EQ(Control<QLabel>(1227)->text(), "2ms");
    // The release was not touched, yet it loses its fraction, 99.99683 becoming 99, in the working
    // settings of the linked channel as well.
    EXPECT_EQ(session.working.compressors[kCh2].release, 99.0f);
}

// The steps run on one page and build on each other. The split row 1014 is usable in
// high-frequency mode alone, so its step has to follow the click on 1190. The mode at address 17
// goes to both linked channels, while switch, split and time stay with CH 1. Control 1019 remains
// enabled even with the delay off.
TEST_F(OutputChannelPageTest, DelayModeReachesTheLinkedSetAndTheRestOnlyTheChannel) {
    struct Step {
        const char* name;
        int control;
        bool slider;  // a slider steps up; anything else is clicked
        int address;
        std::vector<int> modules;
        std::array<bool, 6> enabled;  // 1190, 1191, 1014, 1008, 1038, 1019
    } const steps[] = {
        {"switch on", 1293, false, 19, {5}, {1, 1, 0, 0, 1, 1}},
        {"high frequencies", 1190, false, 17, {5, 6}, {1, 1, 1, 1, 1, 1}},
        // The split row rewrites the biquad of band 13: address 13 of the channel's module.
        {"split row", 1014, true, kSplitHighPassBand, {5}, {1, 1, 1, 1, 1, 1}},
        {"delay time", 1019, true, 18, {5}, {1, 1, 1, 1, 1, 1}},
        {"whole channel", 1191, false, 17, {5, 6}, {1, 1, 0, 0, 1, 1}},
        {"switch off", 1293, false, 19, {5}, {0, 0, 0, 0, 0, 1}},
    };
    Open(kCh1);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        usb.Clear();
        if (step.slider)
            QTest::keyClick(Control<CXBmpSlider>(step.control), Qt::Key_Up);
        else
            Click(step.control);
        // Looks at one address per step, so other writes that a step makes do not count here.
        EXPECT_EQ(ModulesWritten(step.address), step.modules);
        const int ids[] = {1190, 1191, 1014, 1008, 1038, 1019};
        for (size_t i = 0; i < 6; ++i) EXPECT_EQ(Control(ids[i])->isEnabled(), step.enabled[i]) << ids[i];
    }
    // Read after the mode has changed back and the delay is off: the values set by the two slider
    // steps are still shown in the disabled fields.
    EXPECT_EQ(Control<QLabel>(1008)->text(), "600Hz");
    EXPECT_EQ(Control<QLabel>(1038)->text(), "2.1ms");
}

}  // namespace
}  // namespace dsptune::testing
