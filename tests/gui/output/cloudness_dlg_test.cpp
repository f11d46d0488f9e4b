// The Features window on its own against the capturing USB device: what each slider and check box
// writes and shows, the ordered microphone bass writes, the refresh from the session's state, and
// captions that fit in both languages.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "core/output/features.h"
#include "core/state/parameter_table.h"
#include "gui/output/cloudness_dlg.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

// One DSP write: module, address and its words.
struct DspWrite {
    int module, address;
    // A list, because one write can carry a whole record: the tests below see one, six and seven
    // words.
    std::vector<uint32_t> words;
    bool operator==(const DspWrite&) const = default;
};

void PrintTo(const DspWrite& w, std::ostream* os) {
    *os << "(" << w.module << "." << w.address << std::hex;
    for (uint32_t word : w.words) *os << " 0x" << word;
    *os << std::dec << ")";
}

// Takes the encoding from the parameter table, so a case states a value in the parameter's own
// unit. The address must be in the table, as the result of the lookup is used without a check.
uint32_t Word(uint8_t module, uint8_t address, double value) {
    return EncodeParameterWord(FindParameter(module, address)->type, value);
}

// Runs the window against a writer that records the bytes sent and, for each transfer, whether
// coalescing was on. A test puts its starting values into the session, calls Open, and then works
// through the controls by their ids.
class CloudnessDlgTest : public CoreTest {
  protected:
    void SetUp() override {
        CoreTest::SetUp();
        // From here on transfers go to the watch, so the tests read watch and not the base
        // fixture's usb.
        session.usb().AttachWriter(&watch);
        SetLanguageIndex(0);
        load_language_table();
    }
    void TearDown() override {
        // The window works on the session, so it has to go before the base class tears that down.
        // It is also gone before the language is put back, which keeps the reload below from
        // reaching it.
        dialog.reset();
        // The language is shared by the whole program; without this a test that ends in English
        // would hand that on to the next one. Setting the index and loading the table are two
        // separate steps.
        SetLanguageIndex(0);
        load_language_table();
        CoreTest::TearDown();
    }

    // Waits until the window is really on screen, so that keys, clicks and layout act on a live
    // window. What was sent while it was built is dropped.
    void Open() {
        dialog = std::make_unique<CCloudnessDlg>(session);
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        Clear();
    }
    // Both records go together, so that the coalescing flags keep matching the transfers one for
    // one.
    void Clear() {
        watch.Clear();
        watch.coalescing.clear();
    }

    // Finds a control by its object name, for example ctrl1063 for id 1063. A wrong id or type is
    // reported as a failure and gives null, so callers must name a control that exists.
    template <class T = QWidget>
    T* Control(int id) const {
        T* control = dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    QString Text(int id) const { return Control<QLabel>(id)->text(); }
    void Key(int slider, Qt::Key key) { QTest::keyClick(Control<CXBmpSlider>(slider), key); }
    void Click(int id) {
        QWidget* box = Control(id);
        // Aims near the left edge, where the box itself is. The middle of a check box wider than
        // its caption would lie outside the part that reacts to a click.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    }

    // Every opcode-9 write in order.
    std::vector<DspWrite> Writes() const {
        // Decodes the payload: opcode in byte 0, module in 2, address in 3, word count in 4, then
        // four bytes per word. A second word therefore starts at byte 9. Other opcodes, such as
        // the EQ block write, are passed over.
        std::vector<DspWrite> writes;
        for (const Bytes& p : watch.Payloads(60)) {
            if (p[0] != op::kDspWrite) continue;
            DspWrite write{p[2], p[3], {}};
            for (size_t i = 0; i < p[4]; ++i) write.words.push_back(GetU32(&p[5 + 4 * i]));
            writes.push_back(write);
        }
        return writes;
    }
    // Keeps order and repeats, since the microphone bass test is about the sequence.
    std::vector<int> Addresses() const {
        std::vector<int> addresses;
        for (const DspWrite& write : Writes()) addresses.push_back(write.address);
        return addresses;
    }

    CoalesceWatch watch{session.link};
    std::unique_ptr<CCloudnessDlg> dialog;
};

TEST_F(CloudnessDlgTest, MicBassSliderWritesInTheOrderOfItsDirectionWithCoalescingOff) {
    // Level and previous level start equal, so the first step is judged from -20.
    session.working.micBassLevel = -20;
    session.working.previousMicBassLevel = -20;
    Open();
    // The slider shows the level without its sign: -20 dB is position 20. A smaller position is
    // therefore a louder bass.
    ASSERT_EQ(Control<CXBmpSlider>(1063)->Pos(), 20);
    const struct {
        Qt::Key key;
        int position;
        std::vector<int> addresses;
    } cases[] = {
        {Qt::Key_PageDown, 16, {68, 71, 69, 41, 44, 42}},  // -16 dB: the level rises
        {Qt::Key_End, 40, {71, 69, 68, 44, 42, 41}},       // -40 dB: it falls
        {Qt::Key_Home, 0, {68, 71, 69, 41, 44, 42}},
    };
    // The steps build on one another: from -20 the level rises to -16, falls to -40 and rises to
    // 0. The addresses come in two groups of three, and in both groups the one written first when
    // rising, 68 or 41, is written last when falling.
    for (const auto& c : cases) {
        Clear();
        Key(1063, c.key);
        const float level = -float(c.position);
        EXPECT_EQ(Addresses(), c.addresses) << c.position;
        // The level is stored in the EQ block before any DSP write. Its address is split into two
        // bytes, 0x05 and 0x82, which make 1410, and the 4 is the size of one float.
        const Bytes first = watch.Payloads(4).front();
        EXPECT_EQ(first, (Bytes{op::kEqBlockWrite, 0x05, 0x82, 4})) << c.position;  // bytes 1410..1413
        // Seven transfers: the block write with coalescing on, then the six ordered DSP writes
        // with it off.
        EXPECT_EQ(watch.coalescing, (std::vector<bool>{true, false, false, false, false, false, false}))
            << c.position;
        // The flag has to be on again afterwards, or later slider moves would go out without
        // coalescing.
        EXPECT_TRUE(session.link.coalesceWrites);
        EXPECT_EQ(GetFloat(&session.device.eqBlock[1410]), level);
        // The next step takes its direction from this value, so it must follow the slider each
        // time.
        EXPECT_EQ(session.working.previousMicBassLevel, level);
        EXPECT_EQ(Text(1027), QString("%1dB").arg(c.position));
    }
    // At 0 the gains are unity and the record is the flat one.
    const std::vector<uint32_t> one{0x3F800000};
    const std::vector<uint32_t> flat{0x3F800000, 0x3F800000, 0x3F7D554A, 0xBFFEA8DC, 0x3F800000, 0x3F800000};
    // The list still holds the last step of the loop, the one to 0 dB.
    EXPECT_EQ(Writes()[0], (DspWrite{1, 68, one}));
    EXPECT_EQ(Writes()[1], (DspWrite{1, 71, flat}));
}

TEST_F(CloudnessDlgTest, MusicLevelSlidersWriteTheCompressorRecordOfTheWorkingSettings) {
    session.working.musicLevel = {-12, 4.15f, 61, 601};  // the ratio slider at 41
    Open();
    // One step left on each slider: the ratio slider counts in tenths, so 4.15 stands at 41 and
    // goes to 40, shown as 4.0:1. The two times go from 61 to 60 ms and from 601 to 600 ms.
    const struct {
        int slider, text;
        const char* shown;
    } steps[] = {{1052, 1015, "4.0:1"}, {1053, 1016, "60ms"}, {1054, 1017, "600ms"}};
    for (const auto& step : steps) {
        Clear();
        Key(step.slider, Qt::Key_Left);
        // Whichever slider moves, the whole seven-word record goes out in one write, built from
        // all the working settings.
        ASSERT_EQ(Writes().size(), 1u) << step.slider;
        EXPECT_EQ(Writes()[0].module, 4);
        EXPECT_EQ(Writes()[0].address, 14);
        EXPECT_EQ(Text(step.text), step.shown);
    }
    // Taken from the last step, so this record contains all three changes at once.
    const std::vector<uint32_t> words = Writes()[0].words;
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ(words[0], FloatBits(-12.0f));
    // The ratio is sent as 1 - 1/ratio, here 1 - 1/4.
    EXPECT_EQ(words[2], FloatBits(0.75f));
    // The times are sent as smoothing factors per sample: at 48 samples per millisecond, 60 ms are
    // 2880 samples and 600 ms are 28800.
    EXPECT_EQ(words[5], FloatBits(float(1 - std::exp(-1.0 / 2880))));
    EXPECT_EQ(words[6], FloatBits(float(1 - std::exp(-1.0 / 28800))));

    Clear();
    Key(1051, Qt::Key_Home);
    EXPECT_EQ(Writes()[0].words[0], FloatBits(-60.0f));
    EXPECT_EQ(Text(1014), "-60dB");
    EXPECT_EQ(session.working.musicLevel.threshold, -60);
    // The ratio is now exactly 4 and no longer 4.15: moving its slider replaced the fraction, and
    // moving the threshold leaves it alone.
    EXPECT_EQ(session.working.musicLevel.ratio, 4);
}

TEST_F(CloudnessDlgTest, CheckBoxesWriteTheirSwitchesAtOnce) {
    Open();
    // The factory state: exciter on, its EQ off, the bass, sub decay and level control off.
    const struct {
        int box;
        bool before;
        std::vector<DspWrite> writes;
    } cases[] = {
        {1040, true, {{14, 11, {Word(14, 11, 0)}}}},
        {1041, false, {{14, 10, {Word(14, 10, 1)}}}},
        {1045, false, {{1, 43, {Word(1, 43, 0)}}, {1, 70, {Word(1, 70, 0)}}}},
        {1042, false, {{1, 12, {Word(1, 12, 1)}}}},
        {1044, false, {{4, 15, {Word(4, 15, 0)}}}},
    };
    for (const auto& c : cases) {
        Clear();
        auto* box = Control<QCheckBox>(c.box);
        EXPECT_EQ(box->isChecked(), c.before) << c.box;
        Click(c.box);
        EXPECT_EQ(box->isChecked(), !c.before) << c.box;
        EXPECT_EQ(Writes(), c.writes) << c.box;
    }
}

TEST_F(CloudnessDlgTest, SlidersHaveTheirRangesAndWriteTheirParameters) {
    Open();
    // The starting values are those of a fresh session, so Right giving 201Hz means the slider
    // stood at 200. Most words are floats or table encodings, but the time at 4.39 is a whole
    // number of samples: 20 ms at 48 per millisecond is 960.
    const struct {
        int slider, text, minimum, maximum;
        Qt::Key key;
        const char* shown;
        DspWrite write;
    } cases[] = {
        {1043, 1006, 70, 450, Qt::Key_Right, "201Hz", {14, 0, {FloatBits(201.0f)}}},
        {1049, 1010, 0, 12, Qt::Key_End, "12dB", {14, 1, {FloatBits(12.0f)}}},
        {1055, 1012, 800, 5000, Qt::Key_Home, "800Hz", {14, 2, {FloatBits(800.0f)}}},
        {1056, 1019, 0, 12, Qt::Key_Left, "2dB", {14, 3, {FloatBits(2.0f)}}},
        {1057, 1240, 3200, 18000, Qt::Key_End, "18000Hz", {14, 4, {FloatBits(18000.0f)}}},
        {1058, 1022, 0, 12, Qt::Key_Home, "0dB", {14, 5, {FloatBits(0.0f)}}},
        {1059, 1023, 0, 100, Qt::Key_Right, "37%", {14, 6, {Word(14, 6, 37)}}},
        {1060, 1024, 0, 100, Qt::Key_Left, "99%", {14, 7, {Word(14, 7, 99)}}},
        {1061, 1025, 0, 100, Qt::Key_Home, "0%", {14, 8, {Word(14, 8, 0)}}},
        {1062, 1026, 0, 100, Qt::Key_PageDown, "90%", {14, 9, {Word(14, 9, 90)}}},
        {1047, 1004, 0, 20, Qt::Key_End, "20ms", {4, 39, {960}}},
        {1048, 1009, 0, 300, Qt::Key_End, "300%", {4, 40, {Word(4, 40, 300)}}},
        {1050, 1011, 0, 100, Qt::Key_Right, "1%", {1, 13, {Word(1, 13, 1)}}},
    };
    for (const auto& c : cases) {
        Clear();
        auto* slider = Control<CXBmpSlider>(c.slider);
        EXPECT_EQ(slider->Minimum(), c.minimum) << c.slider;
        EXPECT_EQ(slider->Maximum(), c.maximum) << c.slider;
        Key(c.slider, c.key);
        EXPECT_EQ(Writes(), std::vector<DspWrite>{c.write}) << c.slider;
        EXPECT_EQ(Text(c.text), c.shown) << c.slider;
    }
}

TEST_F(CloudnessDlgTest, MusicBassFrequencyRewritesBandTenOfTheMusicEqOnly) {
    // One below the target, so that a single key press gives 120 Hz. It is written before the
    // window opens, as the slider takes its position from the stored band.
    WriteMusicBassFilter(session, 119);
    Open();
    // A copy taken after Open; it already holds the band at 119 Hz, so any later difference comes
    // from the key press.
    const auto before = session.device.eqBlock;
    EXPECT_EQ(Control<CXBmpSlider>(1046)->Minimum(), 20);
    EXPECT_EQ(Control<CXBmpSlider>(1046)->Maximum(), 300);
    Key(1046, Qt::Key_Right);
    EXPECT_EQ(Text(1008), "120Hz");
    EXPECT_FALSE(watch.Payloads(1).empty());
    // Band 10 of set 6, the set of the music channel.
    const size_t offset = size_t(eq_record_offset(6, 10));
    const EqBandRecord band = decode_band_record(
        std::span<const uint8_t, kBandRecordSize>(&session.device.eqBlock[offset], kBandRecordSize));
    EXPECT_EQ(band.code, kFilterLowPass);
    EXPECT_EQ(band.freqHz, 120);
    EXPECT_EQ(band.gainDb, 0);
    EXPECT_FLOAT_EQ(band.q, 0.707f);
    // All bytes outside this one record must be as before; the other bands and sets share the same
    // block.
    for (size_t i = 0; i < before.size(); ++i)
        if (i < offset || i >= offset + kBandRecordSize) {
            ASSERT_EQ(session.device.eqBlock[i], before[i]) << i;
        }
}

// New device data: the check boxes follow the shadows, the sliders and texts the working values,
// truncated and kept inside their ranges.
TEST_F(CloudnessDlgTest, RefreshShowsTheSessionsState) {
    Open();
    // The window is already open with its first values, so the new ones can reach it through
    // refresh alone.
    session.shadows.Set(14, 11, 0);
    session.shadows.Set(14, 10, 1);
    session.shadows.Set(1, 43, 0);
    session.shadows.Set(1, 12, 1);
    session.shadows.Set(4, 15, 0);
    session.shadows.Set(14, 0, 321.6);
    session.shadows.Set(14, 4, 20000);
    session.shadows.Set(4, 39, 12.5);
    session.shadows.Set(1, 13, 55);
    session.working.micBassLevel = -7.5f;
    session.working.musicLevel = {-30, 29.99997f, 5, 250};
    WriteMusicBassFilter(session, 150);
    // Drops whatever the set-up above put on the link, so that the last check counts what refresh
    // itself sends.
    Clear();
    dialog->refresh();

    // The exciter box is the one switched off. Boxes 1045 and 1044 are checked although their
    // parameters are 0, the same reversed sense as when they are clicked.
    for (int box : {1040, 1041, 1045, 1042, 1044})
        EXPECT_EQ(Control<QCheckBox>(box)->isChecked(), box != 1040) << box;
    // Position and text are worked out separately. 321.6 puts the slider at 321 but reads 322Hz;
    // 20000 is held at the slider's limit of 18000 while the text gives the true value; 29.99997
    // stands at 299 tenths and reads 30.0:1.
    const struct {
        int slider, position, text;
        const char* shown;
    } cases[] = {
        {1043, 321, 1006, "322Hz"}, {1057, 18000, 1240, "20000Hz"}, {1047, 12, 1004, "12ms"},
        {1050, 55, 1011, "55%"},    {1063, 7, 1027, "7dB"},         {1046, 150, 1008, "150Hz"},
        {1051, -30, 1014, "-30dB"}, {1052, 299, 1015, "30.0:1"},    {1053, 5, 1016, "5ms"},
        {1054, 250, 1017, "250ms"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Control<CXBmpSlider>(c.slider)->Pos(), c.position) << c.slider;
        EXPECT_EQ(Text(c.text), c.shown) << c.slider;
    }
    // Moving sliders and boxes from code must send nothing, or showing the device's state would
    // change it, most visibly where 20000 is held at 18000.
    EXPECT_TRUE(Writes().empty());
}

// Every caption, check box and value text gets the width its text needs, in either language.
TEST_F(CloudnessDlgTest, CaptionsComeFromTheLanguageTableAndFitInBothLanguages) {
    const struct {
        int language;
        const char* title;
        const char* exciter;
        const char* subVolume;
    } cases[] = {{0, "特色功能", "话筒激励", "超低比例"}, {1, "Features", "Mic Exciter", "SUB Vol"}};
    Open();
    for (const auto& c : cases) {
        SetLanguageIndex(c.language);
        load_language_table();
        // The window stays open across the language change; this lets pending events, such as a
        // new layout, run before widths are measured.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(Control<QGroupBox>(1237)->title(), QString::fromUtf8(c.exciter));
        EXPECT_EQ(Text(1133), QString::fromUtf8(c.subVolume));
        for (QWidget* control : dialog->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(control);
            // Goes on with check boxes and single-line labels. A wrapped label may well be
            // narrower than its preferred width, so width says nothing about it.
            if (!qobject_cast<QCheckBox*>(control) && !(label && !label->wordWrap())) continue;
            EXPECT_GE(control->width(), control->sizeHint().width())
                << c.language << " " << control->objectName().toStdString();
        }
        auto* explanation = Control<QLabel>(CCloudnessDlg::kSubDecayText);
        // A wrapped text is judged by height: the label must be as tall as its lines need at the
        // width it was given.
        EXPECT_GE(explanation->height(), explanation->heightForWidth(explanation->width()));
    }
}

}  // namespace
}  // namespace dsptune::testing
