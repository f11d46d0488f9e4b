// Mouse editing of the EQ panel: left drags move frequency and gain, right drags move Q, a right click
// without movement opens the type menu, a right click on empty space the copy/paste menu.
#include <gtest/gtest.h>

#include <cmath>

#include "core/dsp/band_record.h"
#include "core/eq/eq_send.h"
#include "core/state/device_state.h"
#include "eq_panel_fixture.h"

namespace dsptune::testing {
namespace {

// Synthetic Qt mouse and wheel events are sent to the panel at positions computed from its
// markers, and the tests check the band values, the selection, the hover and the notes of emitted
// signals. Most tests run tables of cases that load an EQ set afresh and clear the notes once the
// setup is done, so only the gesture itself is counted. One test connects the panel to send_band
// to follow a drag into the device state.
constexpr int kBand = 8;  // Mic A band 9, 1000 Hz

struct LeftDragCase {
    const char* name;
    int code;
    QPoint grab;   // press point less the marker position
    QPoint delta;  // pointer travel from the press point
    double gainDb;
    // False when the travel is too short to count as a drag; frequency and gain then stay put and
    // no change is reported.
    bool moved;
};

TEST_F(EqPanelTest, LeftDragSetsFrequencyFromXAndGainFromYLessTheGrabOffset) {
    // Ten pixels make one dB here: 60 up gives +6, and 200 up would give 20 but stops at 15. In
    // the second case the 3 pixel grab offset is taken off, so the gain is still exactly 6.
    const LeftDragCase cases[] = {
        {"peq up 6 dB", 1, {0, 0}, {40, -60}, 6.0, true},
        {"peq grabbed below its centre", 1, {2, 3}, {-30, -60}, 6.0, true},
        {"peq down 3.7 dB", 1, {0, 0}, {10, 37}, -3.7, true},
        {"peq past the top clamps", 1, {0, 0}, {0, -200}, 15.0, true},
        {"high shelf up", 5, {0, 0}, {20, -45}, 4.5, true},
        {"low-pass dragged up keeps 0 dB", 2, {0, 0}, {25, -80}, 0.0, true},
        {"high-pass dragged down keeps 0 dB", 3, {0, 0}, {-25, 90}, 0.0, true},
        {"one pixel is not a move", 1, {0, 0}, {1, -1}, 0.0, false},
    };
    for (const LeftDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        panel.SetBandType(kBand, c.code);
        const float freqBefore = panel.Band(kBand).freqHz;
        // Fixed before the drag, because the marker moves with the band and a later call would
        // give another point.
        const QPoint press = Marker(kBand) + c.grab;
        notes.clear();

        QTest::mousePress(&panel, Qt::LeftButton, {}, press);
        QTest::mouseMove(&panel, press + c.delta);
        QTest::mouseRelease(&panel, Qt::LeftButton, {}, press + c.delta);

        const EqPanelBand& band = panel.Band(kBand);
        EXPECT_NEAR(band.gainDb, c.gainDb, 1e-5);
        // The frequency follows the pointer itself: unlike the gain, it includes the horizontal
        // grab offset.
        const double x = press.x() + c.delta.x() - panel.Plot().left;
        EXPECT_NEAR(band.freqHz, c.moved ? panel.Plot().XToFreq(x) : freqBefore, 1e-2);
        std::vector<Note> expected{{kBandPressed, kBand}};
        // Adds two copies of the change note, the exact number expected for one move and one
        // release.
        if (c.moved) expected.insert(expected.end(), 2, {kBandChanged, kBand});
        EXPECT_EQ(notes, expected);
        EXPECT_EQ(panel.SelectedBand(), kBand);
    }
    EXPECT_TRUE(usb.Reports().empty()) << "the panel itself never talks to the device";
}

TEST_F(EqPanelTest, LeftPressOnEmptySpaceDeselectsAndReportsTheRelease) {
    // Gives the press below a selection to clear. ClickBand must leave the notes empty, or the
    // exact comparison at the end would fail.
    ClickBand(kBand);
    const QPoint empty = At(1000, 10);
    QTest::mousePress(&panel, Qt::LeftButton, {}, empty);
    QTest::mouseMove(&panel, empty + QPoint(30, 30));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, empty + QPoint(30, 30));
    EXPECT_EQ(panel.SelectedBand(), -1);
    EXPECT_EQ(notes, (std::vector<Note>{{kEmptyReleased}}));
}

// The owner of the road of one edit: every band change (5153) is committed with send_band.
TEST_F(EqPanelTest, DraggedLowPassIsCommittedByTheOwnerWithZeroGain) {
    panel.SetBandType(kBand, 2);
    // Connected after the type is set, so only changes made by the drag are sent. The frequency
    // goes out cut to whole Hz.
    QObject::connect(&panel, &CEqPanel::bandChanged, [this](int band) {
        const EqPanelBand& b = panel.Band(band);
        send_band(session, panel.EqSet(), band, b.code, int(b.freqHz), b.gainDb, b.q);
    });
    QTest::mousePress(&panel, Qt::LeftButton, {}, Marker(kBand));
    // Marker can be read again for each event because a low-pass stays at 0 dB, so its height does
    // not change during the drag.
    QTest::mouseMove(&panel, Marker(kBand) + QPoint(0, -70));
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, Marker(kBand) + QPoint(0, -70));

    const auto& block = session.device.eqBlock;
    // Records are 7 bytes long and band 8 of set 0 starts at byte 56. The raw gain bytes are
    // checked too, so an error shared by encoding and decoding would still show.
    const auto record = decode_band_record(std::span<const uint8_t, 7>(&block[7 * kBand], 7));
    EXPECT_EQ(record.code, 2);
    EXPECT_FLOAT_EQ(record.gainDb, 0.0f);
    EXPECT_EQ(block[7 * kBand], 0x00);
    EXPECT_EQ(block[7 * kBand + 1], 150);  // 0 dB
    ASSERT_FALSE(usb.Reports().empty());
    EXPECT_EQ(usb.Payloads(1).back(), Bytes{0x85});
}

struct RightDragCase {
    const char* name;
    int code;
    int dx;
    double q;  // expected, from the code's default Q
    bool menu;
};

TEST_F(EqPanelTest, RightDragChangesQWithoutMenuAndRightClickOpensTheTypeMenu) {
    // Q changes by travel over scale: 24 / 12 adds 2 to 1.41, and -16 / 80 takes 0.2 from 0.7. The
    // clamped cases overshoot: 300 / 80 would add 3.75 to a low-pass, which stops at 2.
    const RightDragCase cases[] = {
        {"click opens the menu", 1, 0, 1.41, true},
        {"one pixel is still a click", 1, 1, 1.41, true},
        {"peq: 12 px per unit", 1, 24, 1.41 + 2.0, false},
        {"peq clamps at 0.1", 1, -200, 0.1, false},
        {"low-pass: 80 px per unit", 2, 40, 0.7 + 0.5, false},
        {"low-pass clamps at 2", 2, 300, 2.0, false},
        {"high shelf down", 5, -16, 0.7 - 0.2, false},
    };
    for (const RightDragCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        panel.SetBandType(kBand, c.code);
        // Pressed off centre but still within picking distance. Q must depend on the travel alone,
        // so this offset may not show in the result.
        const QPoint press = Marker(kBand) + QPoint(5, -4);
        notes.clear();

        // The probe must exist before the gesture, as the menu can open while the release is being
        // handled. An empty choice dismisses it.
        MenuProbe probe(QString{});
        QTest::mousePress(&panel, Qt::RightButton, {}, press);
        QTest::mouseMove(&panel, press + QPoint(c.dx, 0));
        QTest::mouseRelease(&panel, Qt::RightButton, {}, press + QPoint(c.dx, 0));

        EXPECT_EQ(probe.shown, c.menu);
        EXPECT_NEAR(panel.Band(kBand).q, c.q, 1e-5);
        EXPECT_EQ(panel.Band(kBand).code, c.code);
        // Even a plain right click reports changes, but the right button never reports a press,
        // although it does select the band.
        EXPECT_GE(Count(kBandChanged), 2);
        EXPECT_EQ(Count(kBandPressed), 0);
        EXPECT_EQ(panel.SelectedBand(), kBand);
    }
}

struct MenuCase {
    int language;
    QStringList texts;
    QString choice;
    int code;  // the band's code afterwards
};

TEST_F(EqPanelTest, TypeMenuSpeaksThePanelLanguageAndAppliesTheChosenType) {
    const QStringList chinese{"参量(PEQ)", "低通(LP)", "高通(HP)", "低架(LS)", "高架(HS)"};
    const QStringList english{"PEQ", "LP", "HP", "LS", "HS"};
    const MenuCase cases[] = {
        {1, english, "HP", 3}, {0, chinese, "低架(LS)", 4}, {1, english, "", 1},  // dismissed
    };
    for (const MenuCase& c : cases) {
        SCOPED_TRACE(c.choice.toStdString());
        panel.SetEqSet(0);
        panel.SetLanguage(c.language);
        notes.clear();
        MenuProbe probe(c.choice);
        QTest::mouseClick(&panel, Qt::RightButton, {}, Marker(kBand));
        EXPECT_EQ(probe.texts, c.texts);
        EXPECT_EQ(panel.Band(kBand).code, c.code);
        // The right click accounts for two changes by itself; choosing a type adds the third, and
        // dismissing the menu adds none.
        EXPECT_EQ(Count(kBandChanged), c.choice.isEmpty() ? 2 : 3);
    }
}

TEST_F(EqPanelTest, RightClickOnEmptySpaceOffersCopyPasteAndFilterTextOfTheSet) {
    struct {
        int set, language;
        QStringList texts;
        QString choice;
        // These notes carry the number of the EQ set, not of a band. The list is compared whole,
        // so a dismissed menu must leave no note at all.
        std::vector<Note> notes;
    } const cases[] = {
        {6, 1, kEnglishSetMenu, "Copy EQ", {{kCopyEqChosen, 6}}},
        {2, 0, kChineseSetMenu, "粘贴均衡", {{kPasteEqChosen, 2}}},
        {9, 1, kEnglishSetMenu, "Import filters…", {{kImportFiltersChosen, 9}}},
        {0, 0, kChineseSetMenu, "导出滤波器…", {{kExportFiltersChosen, 0}}},
        {2, 0, kChineseSetMenu, "", {}},
    };
    for (const auto& c : cases) {
        panel.SetEqSet(c.set);
        panel.SetLanguage(c.language);
        notes.clear();
        MenuProbe probe(c.choice);
        // At 1000 Hz the marker of band 8 sits at 0 dB, so 12 dB up is 120 pixels clear of it.
        QTest::mouseClick(&panel, Qt::RightButton, {}, At(1000, 12));
        EXPECT_EQ(probe.texts, c.texts);
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(panel.SelectedBand(), -1);
    }
}

// Band 3 at 100 Hz is turned off: the left button passes over it, the right button still picks it.
TEST_F(EqPanelTest, OffBandIsPickedByTheRightButtonOnly) {
    panel.ApplyMenuType(3, 0);
    QTest::mouseClick(&panel, Qt::LeftButton, {}, At(100, 0));
    EXPECT_EQ(panel.SelectedBand(), -1);
    // Created after the left click, so that it can only see the menu of the right click.
    MenuProbe probe(QString{});
    QTest::mouseClick(&panel, Qt::RightButton, {}, At(100, 0));
    EXPECT_EQ(panel.SelectedBand(), 3);
    EXPECT_TRUE(probe.shown);
}

// Bands 4 and 5 share one place: hover takes the last live band within 16 px, the left button the first
// live band within 10 px, and nothing is hovered while a button drags.
TEST_F(EqPanelTest, HoverTakesTheLastLiveBandAndTheLeftButtonTheFirst) {
    struct {
        const char* name;
        bool lastOff;
        QPoint offset;  // pointer from the shared marker
        int hovered, picked;
    } const cases[] = {
        {"both live", false, {0, 0}, 5, 4},
        {"the last one off", true, {0, 0}, 4, 4},
        {"12 px away: hovered, not picked", false, {12, -12}, 5, -1},
        {"16 px away: neither", false, {16, 0}, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        for (int band : {4, 5}) {
            panel.SetBandFrequency(band, 1000);
            // At 3 dB the shared marker is 30 pixels above band 8, which also sits at 1000 Hz, so
            // that band cannot be hovered or picked instead.
            panel.SetBandGain(band, 3);
        }
        if (c.lastOff) panel.ApplyMenuType(5, 0);
        const QPoint at = Marker(4) + c.offset;
        PointTo(at);
        EXPECT_EQ(panel.HoveredBand(), c.hovered);
        QTest::mouseClick(&panel, Qt::LeftButton, {}, at);
        EXPECT_EQ(panel.SelectedBand(), c.picked);
    }
    const QPoint empty = Marker(4) + QPoint(40, 40);
    // The button goes down on empty space and stays down while the pointer reaches a live marker,
    // which would be hovered without it.
    QTest::mousePress(&panel, Qt::LeftButton, {}, empty);
    QTest::mouseMove(&panel, Marker(4));
    EXPECT_EQ(panel.HoveredBand(), -1);
    QTest::mouseRelease(&panel, Qt::LeftButton, {}, Marker(4));
}

// The pointer leaving the panel takes the hover readouts with it: the selected band's come back.
TEST_F(EqPanelTest, LeavingThePanelClearsTheHoveredBand) {
    ClickBand(2);
    PointTo(Marker(5));
    ASSERT_EQ(panel.HoveredBand(), 5);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&panel, &leave);
    EXPECT_EQ(panel.HoveredBand(), -1);
    EXPECT_EQ(panel.SelectedBand(), 2);
}

struct WheelCase {
    const char* name;
    int code;
    double startGain;
    int delta;
    double gainDb;
    // Whether the panel accepts the event; a wheel event it ignores is left for a parent widget.
    bool handled;
};

TEST_F(EqPanelTest, WheelNotchMovesTheGainByATenthWhateverItsSize) {
    // Only the sign of the delta counts: -360 lowers the gain by 0.1 and 15 lifts 2 to 2.1. At the
    // 15 dB limit the event is still accepted and one change reported, though the value stays.
    const WheelCase cases[] = {
        {"one notch up", 1, 0, 120, 0.1, true},
        {"three notches at once are one step", 1, 0, -360, -0.1, true},
        {"a fine delta is a whole step", 4, 2, 15, 2.1, true},
        {"clamped at the top", 1, 15, 120, 15, true},
        {"a low-pass has no gain", 2, 0, 120, 0, false},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        panel.SetBandType(kBand, c.code);
        panel.SetBandGain(kBand, c.startGain);
        // Comes after the gain is set because the marker moves with it, and leaves the notes empty
        // for the count below.
        ClickBand(kBand);
        const QPointF at = Marker(kBand);
        QWheelEvent wheel(at, panel.mapToGlobal(at), {}, {0, c.delta}, Qt::NoButton, {}, Qt::NoScrollPhase,
                          false);
        QApplication::sendEvent(&panel, &wheel);
        EXPECT_EQ(wheel.isAccepted(), c.handled);
        EXPECT_NEAR(panel.Band(kBand).gainDb, c.gainDb, 1e-5);
        EXPECT_EQ(Count(kBandChanged), c.handled ? 1 : 0);
    }
}

}  // namespace
}  // namespace dsptune::testing
