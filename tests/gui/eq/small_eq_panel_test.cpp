// The effect EQ thumbnail: its 56-point total in 0.1 dB steps and the curve it draws.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "gui/eq/small_eq_panel.h"

namespace dsptune {
namespace {

constexpr QRgb kCurve = 0xFF00C8FF;

// The mean row of the curve-coloured pixels (0, 200, 255 and its antialiased shades; not the hover
// frame's 0, 255, 255) in one column; -1 when the column has none.
double CurveRow(const QImage& image, int x) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.blue() > 150 && c.green() > 100 && c.green() < 230 && c.red() < 90) {
            sum += y;
            ++count;
        }
    }
    return count ? sum / count : -1;
}

TEST(SmallEqPanelTest, TotalIsTheSumOfBandsRoundedToATenthAndIgnoresBandsSwitchedOff) {
    CSmallEqPanel panel(1143);
    panel.resize(240, 120);
    panel.SetBandGain(0, 2.37);
    panel.SetBandQ(0, 0.9);
    panel.LoadBand(3, {-4.44f, 700.0f, 1.3f, 1});
    panel.LoadBand(5, {5.55f, 3333.0f, 0.707f, 5});
    panel.LoadBand(6, {0.0f, 150.0f, 0.707f, 3});

    int inBetween = 0;
    std::vector<double> before;
    for (int o = 0; o < CSmallEqPanel::kPoints; ++o) {
        const double tenths = panel.TotalDb(o) * 10;
        EXPECT_NEAR(tenths, std::round(tenths), 1e-3) << "point " << o;
        if (std::fabs(panel.TotalDb(o)) > 0.05) ++inBetween;
        before.push_back(panel.TotalDb(o));
    }
    EXPECT_GT(inBetween, 40);  // the bands really shape the curve

    // Band 4 (500 Hz, near point 28) raised by 6 dB and then switched off: the total is what it was,
    // point for point.
    panel.SetBandGain(4, 6);
    EXPECT_GT(panel.TotalDb(28), before[28] + 5);
    panel.SetBandCode(4, 0);
    for (int o = 0; o < CSmallEqPanel::kPoints; ++o) EXPECT_NEAR(panel.TotalDb(o), before[size_t(o)], 1e-4);
}

TEST(SmallEqPanelTest, HighShelfOfThreeDbRisesAboutThreeDbAtTheRightEdge) {
    CSmallEqPanel panel(1144);
    panel.resize(240, 122);
    panel.SetCurveColour(kCurve);
    panel.LoadBand(6, {3.0f, 5000.0f, 0.707f, 5});
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    const QImage image = panel.grab().toImage();

    const double zeroRow = panel.LevelY(0), pixelsPerDb = panel.LevelY(0) - panel.LevelY(1);
    const int left = CSmallEqPanel::kMargin + 6, right = panel.width() - CSmallEqPanel::kMargin - 6;
    const double leftRow = CurveRow(image, left), rightRow = CurveRow(image, right);
    ASSERT_GE(leftRow, 0);
    ASSERT_GE(rightRow, 0);
    EXPECT_NEAR((zeroRow - leftRow) / pixelsPerDb, 0.0, 0.4);
    EXPECT_NEAR((zeroRow - rightRow) / pixelsPerDb, 3.0, 0.4);
}

TEST(SmallEqPanelTest, BypassedEqStillDrawsItsCurveUnderPass) {
    CSmallEqPanel panel(1144);
    panel.resize(240, 122);
    panel.LoadBand(0, {-9.0f, 100.0f, 0.707f, 4});  // low shelf: -9 dB at the far left
    const QImage plain = panel.grab().toImage();
    panel.SetBypass(true);
    const QImage bypassed = panel.grab().toImage();

    int white = 0;
    for (int y = 0; y < bypassed.height(); ++y)
        for (int x = 0; x < bypassed.width(); ++x) white += bypassed.pixelColor(x, y) == Qt::white;
    EXPECT_GT(white, 20);
    const int x = CSmallEqPanel::kMargin + 3;  // far left, outside the centred text
    EXPECT_NEAR(CurveRow(bypassed, x), CurveRow(plain, x), 0.01);
    EXPECT_NEAR(CurveRow(plain, x), panel.LevelY(-9), 1.5);
}

// Hovering frames the thumbnail in cyan until the pointer leaves; a click reports the control id.
TEST(SmallEqPanelTest, HoverFramesTheThumbnailAndAClickReportsItsId) {
    CSmallEqPanel panel(1143);
    panel.resize(240, 122);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clicks(&panel, &CSmallEqPanel::clicked);
    const auto framed = [&] {
        const QImage image = panel.grab().toImage();
        return image.pixelColor(0, 60) == QColor(0, 255, 255) &&
               image.pixelColor(120, 0) == QColor(0, 255, 255);
    };
    QEvent leave(QEvent::Leave);  // the window may open under the pointer
    QApplication::sendEvent(&panel, &leave);
    EXPECT_FALSE(framed());
    const QPointF inside(100, 60);
    QEnterEvent enter(inside, inside, panel.mapToGlobal(inside));
    QApplication::sendEvent(&panel, &enter);
    EXPECT_TRUE(framed());

    QTest::mouseClick(&panel, Qt::LeftButton, {}, inside.toPoint());
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 1143);

    QApplication::sendEvent(&panel, &leave);
    EXPECT_FALSE(framed());
}

}  // namespace
}  // namespace dsptune
