// The music input windows on their own against the capturing USB device: which source rows each layout
// and each set of device extras shows, where, with which captions, and what the radios, the level
// sliders and the wheel write.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QWheelEvent>
#include <algorithm>
#include <memory>

#include "core/dsp/bytes.h"
#include "core/state/parameter_table.h"
#include "gui/inputs/dialog_music_input.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "support/captured_link.h"

namespace dsptune::testing {
namespace {

// The radios have consecutive ids in source order, so source 11 is control 1254. The sliders and
// value texts do not, which is why they need the table kRowControls.
constexpr int kFirstRadio = 1243;

// One captured single-word write. The defaulted comparison lets the tests compare whole vectors,
// and so the number and order of writes too.
struct DspWrite {
    int module, address;
    uint32_t word;
    bool operator==(const DspWrite&) const = default;
};

class MusicInputDialogTest : public CoreTest {
  protected:
    // Language and protocol version get a known start for each test. A test that needs another
    // version sets it before it opens the window.
    void SetUp() override {
        CoreTest::SetUp();
        SetLanguageIndex(0);
        session.device.identity.setProtocolVersion(20);
    }
    void TearDown() override {
        // The window was built on the session, so it is destroyed before the base class tears
        // down.
        dialog.reset();
        CoreTest::TearDown();
    }

    void OpenModel(const char* model, int layout) {
        // The model name is set before the window is built, since the rows and captions under test
        // depend on it.
        session.device.identity.setModelName(model);
        Show(std::make_unique<CDialogMusicInput>(session, layout));
    }
    void OpenSettings(std::array<uint8_t, 6> extras) {
        // As with the model name, the extras have to be in the device before the window is
        // constructed.
        session.device.extras = extras;
        Show(std::make_unique<CDialogMusicInputSet>(session));
    }
    void Show(std::unique_ptr<QDialog> made) {
        dialog = std::move(made);
        dialog->show();
        // Drops anything sent while the window opened, so Writes() holds only what the test itself
        // causes.
        usb.Clear();
    }

    template <class T = QWidget>
    T* Control(int id) const {
        // The lookup goes by object name, such as "ctrl1243", and by type, so a control of another
        // class counts as missing too.
        T* control = dialog->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    QRadioButton* Radio(int index) const { return Control<QRadioButton>(kFirstRadio + index); }

    // The visible radios top to bottom as "index=caption".
    std::string VisibleRows() const {
        // Pairs sort by their first member, the y position. The text therefore follows the order
        // on screen and not the source index.
        std::vector<std::pair<int, std::string>> rows;
        for (int i = 0; i < kInputSourceCount; ++i)
            if (Radio(i)->isVisible())
                rows.push_back({Radio(i)->y(), std::to_string(i) + "=" + Radio(i)->text().toStdString()});
        std::sort(rows.begin(), rows.end());
        std::string text;
        for (const auto& row : rows) text += (text.empty() ? "" : " ") + row.second;
        return text;
    }

    std::vector<DspWrite> Writes() const {
        std::vector<DspWrite> writes;
        // Bytes 2 and 3 are module and address, and the word starts at byte 5, after the header.
        for (const Bytes& p : usb.Payloads(9))
            if (p[0] == 0x09) writes.push_back({p[2], p[3], GetU32(&p[5])});
        return writes;
    }

    // A wheel turn over a control that leaves it to the window (a radio, a value text, empty space), as
    // the application hands it on to the window.
    void WheelOver(QWidget* control, int delta) {
        // A control's geometry is in its parent's coordinates, so the centre can serve as a
        // position in the window.
        const QPointF at = QRectF(control->geometry()).center();
        QWheelEvent event(at, dialog->mapToGlobal(at), {}, {0, delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(dialog.get(), &event);
    }

    // Holds either of the two window classes. Show() replaces the former window, so a test can
    // open several in turn.
    std::unique_ptr<QDialog> dialog;
};

// The slider and value text of each row: the same for every layout.
constexpr std::array<std::pair<int, int>, kInputSourceCount> kRowControls{{{1257, 1267},
                                                                           {1258, 1268},
                                                                           {1259, 1269},
                                                                           {1260, 1270},
                                                                           {1261, 1271},
                                                                           {1049, 1272},
                                                                           {1262, 1273},
                                                                           {1263, 1274},
                                                                           {1264, 1275},
                                                                           {1265, 1276},
                                                                           {1054, 1277},
                                                                           {1052, 1278},
                                                                           {1266, 1279},
                                                                           {1053, 1280}}};

TEST_F(MusicInputDialogTest, EachLayoutShowsItsRowsWithSliderAndValue) {
    // Each string gives the order on screen, which need not be that of the indices: PINE lists 11,
    // 12 and 13 above 5.
    const struct {
        const char* model;
        int layout;
        const char* rows;
    } cases[] = {
        {"ROWAN", 530, "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 5=SPDIF1 11=AUX1"},
        {"ALDER", 528, "11=AUX 5=SPDIF 8=COAX"},
        {"PINE", 541, "11=RCA 12=SC-USB 13=Bluetooth 5=Digital"},
        {"JUNIPER", 527, "3=Android 0=HDMI1 1=HDMI2 2=HDMI3 5=SPDIF1"},
        {"NUTMEG", 512,
         "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 4=HDMI5 5=SPDIF1 6=SPDIF2 7=SPDIF3 8=COAX1 9=COAX2 10=COAX3 "
         "11=AUX1 "
         "12=AUX2 13=AUX3"},
    };
    for (const auto& c : cases) {
        OpenModel(c.model, c.layout);
        EXPECT_EQ(VisibleRows(), c.rows) << c.model;
        for (int i = 0; i < kInputSourceCount; ++i) {
            // Slider and value text must follow their radio both ways, so a hidden source leaves
            // no stray control behind.
            const bool shown = Radio(i)->isVisible();
            EXPECT_EQ(Control(kRowControls[size_t(i)].first)->isVisible(), shown) << c.model << " " << i;
            EXPECT_EQ(Control(kRowControls[size_t(i)].second)->isVisible(), shown) << c.model << " " << i;
            if (shown) {
                EXPECT_EQ(Control(kRowControls[size_t(i)].first)->y(), Radio(i)->y()) << c.model;
            }
        }
    }
}

TEST_F(MusicInputDialogTest, JuniperShowsSpdif1OnlyAtProtocolVersion20) {
    // Overrides the 20 from SetUp. With that version the same layout shows source 5, as the test
    // above expects.
    session.device.identity.setProtocolVersion(19);
    OpenModel("JUNIPER", 527);
    EXPECT_FALSE(Radio(5)->isVisible());
}

TEST_F(MusicInputDialogTest, SettingsWindowPlacesTheRowsTheExtrasShow) {
    OpenSettings({0x55, 0x02, 0x08, 0, 0, 0});
    EXPECT_EQ(VisibleRows(), "0=HDMI1 1=HDMI2 11=AUX");
    EXPECT_EQ(Radio(1)->y() - Radio(0)->y(), 35);
    // Rows are 35 pixels apart and hidden sources leave no gap: source 11 is the third row shown
    // and so lies 70 below the first.
    EXPECT_EQ(Radio(11)->y() - Radio(0)->y(), 70);
    EXPECT_EQ(Control(1052)->y(), Radio(11)->y());
    // QRect::bottom() is the last line inside the rectangle, hence the 1 added. The tallest of the
    // last row's three controls decides, and the window ends 60 below it.
    const int lastBottom = std::max({Radio(11)->geometry().bottom(), Control(1052)->geometry().bottom(),
                                     Control(1278)->geometry().bottom()}) +
                           1;
    EXPECT_EQ(dialog->height(), lastBottom + 60);
}

TEST_F(MusicInputDialogTest, SettingsWindowCaptionsFollowTheExtras) {
    // The captions depend on the whole set of extras. In the first case source 0 is Android, so
    // the HDMI numbering begins at source 1 and HDMI4 ends up on source 4.
    const struct {
        std::array<uint8_t, 6> extras;
        const char* rows;
    } cases[] = {
        {{0x55, 0x1E, 0, 0x01, 0, 0}, "0=Android 1=HDMI1 2=HDMI2 3=HDMI3 4=HDMI4"},
        {{0x55, 0, 0x28, 0, 0x20, 0}, "0=HDMI1 11=AUX1 13=Bluetooth"},
        // Without the marker the template's rows stay.
        {{0x54, 0x02, 0, 0x01, 0, 0},
         "0=HDMI1 1=HDMI2 2=HDMI3 3=HDMI4 4=HDMI5 5=SPDIF1 6=SPDIF2 7=SPDIF3 8=COAX1 9=COAX2 10=COAX3 "
         "11=AUX1 "
         "12=AUX2 13=AUX3"},
    };
    for (const auto& c : cases) {
        OpenSettings(c.extras);
        EXPECT_EQ(VisibleRows(), c.rows);
    }
}

TEST_F(MusicInputDialogTest, ChoosingAux1WritesElevenToTheSelectedSource) {
    OpenModel("ROWAN", 530);
    // This window opens with AUX1 already chosen, so another source is clicked first to make the
    // second click a real change.
    QTest::mouseClick(Radio(0), Qt::LeftButton);
    QTest::mouseClick(Radio(11), Qt::LeftButton);
    EXPECT_EQ(Writes(), (std::vector<DspWrite>{{4, 23, 0}, {4, 23, 11}}));
    // The choice must also reach the device image, where it is stored as a four-byte word.
    EXPECT_EQ(GetU32(&session.device.image[2014]), 11u);
}

TEST_F(MusicInputDialogTest, ALevelSliderWritesItsSourcesWord) {
    OpenModel("ROWAN", 530);
    // A source's level is at address 24 plus its index, so source 5 is at 29. The sliders start at
    // 100: Home goes to 0, PageDown takes off 10 and Left takes off 1.
    const struct {
        int index, key;
        uint8_t address;
        int level;
    } cases[] = {{1, Qt::Key_Home, 25, 0}, {5, Qt::Key_PageDown, 29, 90}, {11, Qt::Key_Left, 35, 99}};
    for (const auto& c : cases) {
        usb.Clear();
        QTest::keyClick(Control(kRowControls[size_t(c.index)].first), Qt::Key(c.key));
        // The word is built with the program's own encoder, so this checks the address and the
        // level, not the encoding itself.
        EXPECT_EQ(Writes(), (std::vector<DspWrite>{{4, c.address, EncodeParameterWord(1, c.level)}}))
            << c.index;
        EXPECT_EQ(Control<QLabel>(kRowControls[size_t(c.index)].second)->text(),
                  QString::number(c.level) + "%");
    }
}

TEST_F(MusicInputDialogTest, WheelOverTheWindowMovesTheFocusedSliderOnly) {
    OpenModel("ROWAN", 530);
    WheelOver(Radio(0), -120);  // no slider has the focus: nothing moves
    EXPECT_TRUE(Writes().empty());

    auto* aux = Control<CXBmpSlider>(1052);
    aux->setFocus();
    WheelOver(Radio(0), -120);
    // The pointer is over the value text of source 0, yet the AUX1 slider, which has the focus,
    // must move.
    WheelOver(Control(1267), -240);
    // One notch and then two, at one percent a notch: 100 - 1 - 2 = 97.
    EXPECT_EQ(aux->Pos(), 97);
    EXPECT_EQ(Control<CXBmpSlider>(1257)->Pos(), 100);
    ASSERT_FALSE(Writes().empty());
    // Only the last write is compared, so the test leaves open how many intermediate values are
    // sent.
    EXPECT_EQ(Writes().back(), (DspWrite{4, 35, EncodeParameterWord(1, 97)}));
}

TEST_F(MusicInputDialogTest, RefreshShowsTheShadowsAndClampsTheSliders) {
    OpenModel("ROWAN", 530);
    EXPECT_TRUE(Radio(11)->isChecked());
    // Address 23 holds the selected source. The next two are the levels of sources 0 and 1, with
    // 150 deliberately above the slider's range.
    session.shadows.Set(4, 23, 5);
    session.shadows.Set(4, 24, 150);
    session.shadows.Set(4, 25, 40);
    auto* window = static_cast<CDialogMusicInput*>(dialog.get());
    window->refresh();
    EXPECT_TRUE(Radio(5)->isChecked());
    EXPECT_EQ(Control<CXBmpSlider>(1257)->Pos(), 100);
    // The text shows the stored 150 although the slider stops at 100, so the user sees the real
    // value.
    EXPECT_EQ(Control<QLabel>(1267)->text(), "150%");
    EXPECT_EQ(Control<CXBmpSlider>(1258)->Pos(), 40);
    EXPECT_EQ(Control<QLabel>(1268)->text(), "40%");
    // Moving the sliders during a refresh must not send anything, or the clamped 100 would
    // overwrite the stored 150.
    EXPECT_TRUE(Writes().empty());
}

TEST_F(MusicInputDialogTest, TitleInBothLanguages) {
    OpenSettings({});
    EXPECT_EQ(dialog->windowTitle(), "音源设置");
    SetLanguageIndex(1);
    // Loading the table has to retitle the window that is already open, as it is not built again
    // here.
    load_language_table();
    EXPECT_EQ(dialog->windowTitle(), "Source setting");
    // The language index is shared state that outlives the window, so it is put back for whatever
    // runs next.
    SetLanguageIndex(0);
}

}  // namespace
}  // namespace dsptune::testing
