// What the rendered panel shows: the peak of a PEQ at its set gain, the readouts above or below the
// marker, one marker for a composite band, "BYPASS".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/dsp/response.h"
#include "eq_panel_fixture.h"

namespace dsptune::testing {
namespace {

constexpr QRgb kBackground = 0xFF141414;
constexpr QRgb kReadoutValue = 0xFF10FF10;

int Difference(QRgb a, QRgb b) {
    return std::max(
        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
}

// Pixels in the rectangle within a few levels of the colour.
int CountColour(const QImage& image, QRect area, QRgb colour) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && Difference(image.pixel(x, y), colour) < 40) ++count;
    return count;
}

// The highest (or lowest) row of a column where the total curve (cyan-blue) is drawn.
int CurveRow(const QImage& image, int x, bool top) {
    for (int i = 0; i < image.height(); ++i) {
        const int y = top ? i : image.height() - 1 - i;
        const QRgb p = image.pixel(x, y);
        if (qGreen(p) > 120 && qBlue(p) > 200 && qRed(p) < 120) return y;
    }
    return -1;
}

struct PeakCase {
    double gainDb;
    double q;
};

// A narrow PEQ centred between two display points: the drawn peak still reaches the set gain.
TEST_F(EqPanelTest, PeqPeakReachesItsGainAtTheMarker) {
    const DisplayAxis& axis = GetDisplayAxis();
    const double between = std::sqrt(axis.freqHz[300] * axis.freqHz[301]);
    const PeakCase cases[] = {{12, 30}, {-12, 30}, {7.5, 8}};
    for (const PeakCase& c : cases) {
        SCOPED_TRACE(c.gainDb);
        panel.SetEqSet(0);
        panel.SetBandFrequency(8, between);
        panel.SetBandGain(8, c.gainDb);
        panel.SetBandQ(8, c.q);
        const QImage image = Render();
        const int x = panel.Plot().left + panel.Band(8).markerX;
        const double expected = panel.Plot().top + panel.Plot().GainToY(c.gainDb);
        const int row = CurveRow(image, x, c.gainDb > 0);
        EXPECT_NEAR(row, expected, 2.0);
    }
}

TEST_F(EqPanelTest, ReadoutsGoAboveTheMarkerOnlyForAGainBelowMinusOneHundredth) {
    struct {
        double gainDb;
        bool above;
    } const cases[] = {{-0.02, true}, {-0.01, false}, {0, false}, {-6, true}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gainDb);
        panel.SetEqSet(0);
        ClickBand(8);
        panel.SetBandGain(8, c.gainDb);
        const QImage image = Render();
        const QPoint m = Marker(8);
        const int above = CountColour(image, QRect(m.x() - 40, m.y() - 46, 80, 30), kReadoutValue);
        const int below = CountColour(image, QRect(m.x() - 40, m.y() + 14, 80, 36), kReadoutValue);
        EXPECT_EQ(above > 0, c.above) << above;
        EXPECT_EQ(below > 0, !c.above) << below;
    }
}

// CH1 EQ: band 9 is the master of sections 10..12. Each section gets a place of its own where its
// marker would be; none is drawn there and none can be picked there.
TEST_F(EqPanelTest, CompositeBandShowsOneMarkerAndItsSectionsAreDead) {
    panel.SetEqSet(7);
    panel.SetLanguage(1);
    panel.ApplyMenuType(9, 1);
    panel.SetBandFrequency(9, 2600);
    panel.SetBandGain(9, 9);
    const double sectionGains[] = {-9, 6, -6};
    for (int k = 0; k < 3; ++k) panel.SetBandGain(10 + k, sectionGains[k]);
    ASSERT_FLOAT_EQ(panel.Band(11).freqHz, 2600);  // the sections follow the master

    const QImage image = Render();
    const QPoint master = At(2600, 9);
    EXPECT_GT(Difference(image.pixel(master + QPoint(0, 9)), kBackground), 20) << "the master's ring";
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(10 + k);
        const QPoint section = At(2600, sectionGains[k]);
        EXPECT_EQ(CountColour(image, QRect(section + QPoint(-2, 8), QSize(5, 3)), kBackground), 15)
            << "no ring";

        notes.clear();
        QTest::mouseClick(&panel, Qt::LeftButton, {}, section);
        MenuProbe probe(QString{});
        QTest::mouseClick(&panel, Qt::RightButton, {}, section);
        EXPECT_EQ(panel.SelectedBand(), -1);
        EXPECT_EQ(probe.texts, kEnglishSetMenu) << "a press on empty space";
        EXPECT_EQ(Count(kBandPressed) + Count(kBandChanged), 0);
    }
    QTest::mouseClick(&panel, Qt::LeftButton, {}, master);
    EXPECT_EQ(panel.SelectedBand(), 9);
}

// The selected band's own area, with a far band hovered so that no readout covers it. Low- and high-pass
// shapes close it under the plot, every other code along the 0 dB line.
TEST_F(EqPanelTest, SelectedAreaClosesUnderThePlotOnlyForPassShapes) {
    struct Probe {
        double freqHz, gainDb;
        bool filled;
    };
    struct {
        const char* name;
        int code;
        double gainDb;
        std::vector<Probe> probes;
    } const cases[] = {
        {"PEQ +6 dB", 1, 6, {{1100, 1.5, true}, {6500, -10.5, false}}},
        {"PEQ -6 dB", 1, -6, {{1100, -1.5, true}, {6500, 1.5, false}}},
        {"low shelf +6 dB", 4, 6, {{250, 1.5, true}, {250, -10.5, false}}},
        {"high-pass", 3, 0, {{6500, -10.5, true}, {1100, 1.5, false}}},
        {"low-pass", 2, 0, {{250, -10.5, true}, {6500, -10.5, false}}},
    };
    // The area is the band colour at a low alpha over the grey background: bluer than it is green.
    const auto filled = [](const QImage& image, QPoint p) {
        const QRgb pixel = image.pixel(p);
        return qBlue(pixel) - qGreen(pixel) > 10;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panel.SetEqSet(0);
        panel.SetBandType(8, c.code);
        panel.SetBandGain(8, c.gainDb);
        ClickBand(8);
        PointTo(Marker(0));
        ASSERT_EQ(panel.HoveredBand(), 0);
        const QImage image = Render();
        for (const Probe& probe : c.probes)
            EXPECT_EQ(filled(image, At(probe.freqHz, probe.gainDb)), probe.filled)
                << probe.freqHz << " Hz, " << probe.gainDb << " dB";
    }
}

// The gain at the end of the status line: green up to 6 dB, yellow below 10.1 dB, red from there.
TEST_F(EqPanelTest, StatusLineColoursTheGainByItsSize) {
    enum Colour { kGreen, kYellow, kRed };
    struct {
        double gainDb;
        Colour colour;
    } const cases[] = {{6, kGreen}, {-6.1, kYellow}, {10, kYellow}, {-10.1, kRed}, {12, kRed}};
    panel.SetLanguage(1);
    const QRect line(kPlotInsetLeft, 0, 400, kPlotInsetTop - 1);  // left of the title
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gainDb);
        panel.SetEqSet(0);
        ClickBand(8);
        panel.SetBandGain(8, c.gainDb);
        const QImage image = Render();
        EXPECT_GT(CountColour(image, line, 0xFF00FF00), 0) << "the green start of the line";
        EXPECT_EQ(CountColour(image, line, 0xFFFFFF00) > 0, c.colour == kYellow);
        EXPECT_EQ(CountColour(image, line, 0xFFFF0000) > 0, c.colour == kRed);
    }
}

TEST_F(EqPanelTest, BypassWritesOverTheWholePanel) {
    const QRect middle(panel.width() / 2 - 120, panel.height() / 2 - 30, 240, 60);
    EXPECT_EQ(CountColour(Render(), middle, 0xFFFFFFFF), 0);
    panel.SetBypass(true);
    EXPECT_GT(CountColour(Render(), middle, 0xFFFFFFFF), 500);
}

}  // namespace
}  // namespace dsptune::testing
