// Filling in strips must look exactly like filling the whole polygon: no seam at the cuts, nothing
// lost or doubled where the outline crosses a cut several times.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdlib>

#include "gui/eq/strip_fill.h"

namespace dsptune::testing {
namespace {

QImage Filled(const QPolygonF& polygon, int stripWidth) {
    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(QColor(20, 20, 20));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(QColor(255, 200, 0, 0x20));
    if (stripWidth > 0) {
        FillPolygonInStrips(painter, polygon, stripWidth);
    } else {
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(polygon);
    }
    return image;
}

int LargestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

TEST(StripFill, LooksLikeOneFill) {
    // An area under a wavy curve, closed below with corners at fractional x, and a zigzag whose
    // outline crosses every cut many times.
    QPolygonF wave, zigzag;
    for (double x = 10.3; x <= 389.7; x += 1.7) wave.append({x, 100 + 60 * std::sin(x / 23)});
    wave.append({389.7, 190.5});
    wave.append({10.3, 190.5});
    for (int i = 0; i <= 40; ++i) zigzag.append({5.5 + i * 9.6, i % 2 ? 20.2 : 180.7});
    zigzag.append({200.25, 195});

    for (const QPolygonF& polygon : {wave, zigzag}) {
        const QImage whole = Filled(polygon, 0);
        for (int stripWidth : {1, 7, 48}) {
            SCOPED_TRACE(stripWidth);
            EXPECT_LE(LargestDifference(whole, Filled(polygon, stripWidth)), 1);
        }
    }
}

TEST(StripFill, ClipKeepsOnlyTheColumns) {
    const QPolygonF square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const QRectF kept = ClipPolygonToColumns(square, 2.5, 4).boundingRect();
    EXPECT_EQ(kept, QRectF(2.5, 0, 1.5, 10));
    EXPECT_TRUE(ClipPolygonToColumns(square, 20, 30).isEmpty());
    EXPECT_TRUE(ClipPolygonToColumns(QPolygonF(), 0, 10).isEmpty());
}

}  // namespace
}  // namespace dsptune::testing
