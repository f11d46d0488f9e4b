// Painting of the EQ panel: background, title, grid, the selected band's area, the total curve, the
// markers with their readouts and the status line, the hovered band's readouts and "BYPASS". Qt's
// backing store is the off-screen buffer, so the whole panel is painted in one pass without flicker.
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/dsp/filter_code.h"
#include "gui/eq/eq_panel.h"

#include "core/dsp/eq_sets.h"
#include "gui/eq/eq_panel_spline.h"
#include "gui/eq/eq_panel_text.h"
#include "gui/eq/strip_fill.h"

namespace dsptune {

namespace {

constexpr QRgb kBackground = 0xFF141414;  // RGB(20, 20, 20)
constexpr QRgb kGridLine = 0xFF404040;
constexpr QRgb kGridLabel = 0xFF808080;
constexpr QRgb kReadoutLabel = 0xFFB4B4B4;
constexpr QRgb kReadoutValue = 0xFF10FF10;
constexpr double kTotalTension = 0.1;
constexpr double kAreaTension = 0.5;
constexpr int kAreaStripWidth = 48;
// Alpha is out of 255: the area gets about 13 % opacity, outlines about half, and a selected
// marker's fill about 31 % against 15 % for the others.
constexpr int kAreaAlpha = 0x20;
constexpr int kOutlineAlpha = 0x7F;
constexpr int kFillAlpha = 0x25;
constexpr int kSelectedFillAlpha = 0x50;
// Curve values this far off the plot are drawn as if they were there: the plot clips them anyway.
constexpr double kCurveDbLimit = 1000.0;

// No alpha byte is needed: QColor ignores it when built from a QRgb, and BandColour sets the alpha
// afterwards.
constexpr std::array<QRgb, 15> kBandColours{0xFA64B4, 0xFF50FF, 0x5050FF, 0x50FF64, 0xFFFF64,
                                            0xFF6464, 0xFFB414, 0xFF64B4, 0xB464FF, 0x8CB4FF,
                                            0x14B4FF, 0x50FFFF, 0x28FFA0, 0x145AFA, 0x50FFFF};

constexpr std::array<double, 11> kGridGains{-15, -12, -9, -6, -3, 0, 3, 6, 9, 12, 15};
struct GridFrequency {
    double hz;
    const char* label;  // only some lines are labelled
};
// The first and last entries lie on the side edges of the plot and carry no label.
constexpr std::array<GridFrequency, 30> kGridFrequencies{{
    {18, nullptr},   {20, "20Hz"},    {30, nullptr},   {40, nullptr},    {50, "50Hz"},     {60, nullptr},
    {70, nullptr},   {80, nullptr},   {90, nullptr},   {100, "100Hz"},   {200, "200Hz"},   {300, nullptr},
    {400, nullptr},  {500, "500Hz"},  {600, nullptr},  {700, nullptr},   {800, nullptr},   {900, nullptr},
    {1000, "1kHz"},  {2000, "2kHz"},  {3000, nullptr}, {4000, nullptr},  {5000, "5kHz"},   {6000, nullptr},
    {7000, nullptr}, {8000, nullptr}, {9000, nullptr}, {10000, "10kHz"}, {20000, "20kHz"}, {23000, nullptr},
}};

// The colours repeat after 15 bands, so index 15 has the colour of index 0 and index 39 that of
// index 9.
QColor BandColour(int index, int alpha) {
    QColor colour(kBandColours[size_t(index) % kBandColours.size()]);
    colour.setAlpha(alpha);
    return colour;
}

// A size in points follows the screen's logical DPI, whereas PixelFont fixes the height in
// device-independent pixels.
QFont PointFont(const QStringList& families, double points) {
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(points);
    return font;
}
QFont PixelFont(const QStringList& families, int pixels) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixels);
    return font;
}

struct PanelFonts {
    QFont title = PixelFont({QStringLiteral("宋体"), QStringLiteral("SimSun")}, 13);
    QFont label = PointFont({QStringLiteral("Arial")}, 8.4);
    QFont number = PointFont({QStringLiteral("Arial")}, 8);
    QFont status = PointFont({QStringLiteral("宋体"), QStringLiteral("SimSun")}, 9);
    QFont bypass = PixelFont({QStringLiteral("黑体"), QStringLiteral("SimHei")}, 72);
};
// Built at the first call rather than at program start, because a QFont needs the application
// object to exist.
const PanelFonts& Fonts() {
    static const PanelFonts fonts;
    return fonts;
}

// Band numbers 1..40, laid out once: the markers are redrawn at every drag step.
const QStaticText& MarkerNumber(int index) {
    static const std::array<QStaticText, kEqPanelSlots> numbers = [] {
        std::array<QStaticText, kEqPanelSlots> texts;
        for (int i = 0; i < kEqPanelSlots; ++i) {
            texts[size_t(i)].setText(QString::number(i + 1));
            texts[size_t(i)].setTextFormat(Qt::PlainText);
            // Prepared with the font PaintMarker sets before drawing; a different font or a
            // scaling transform there would force a new layout and lose the saving.
            texts[size_t(i)].prepare(QTransform(), Fonts().number);
        }
        return texts;
    }();
    return numbers[size_t(index) % numbers.size()];
}

double CurveDb(float dB) {
    // Comparisons with NaN are false, so the clamp would let it through to the point coordinates.
    // Infinities are caught by the clamp and become +1000 or -1000.
    if (std::isnan(dB)) return 0;
    return std::clamp(double(dB), -kCurveDbLimit, kCurveDbLimit);
}

// Draws text with its top-left corner at (x, y).
void DrawTextAt(QPainter& painter, double x, double y, const QString& text) {
    // Drawing at a point places the baseline there, so the font's ascent is added to get from the
    // top edge to the baseline.
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

// The sign is printed for positive values too: 3 gives "+3.0dB" and -4.5 gives "-4.5dB".
QString GainText(double gainDb) {
    return QString::asprintf("%+-.1fdB", gainDb);
}

}  // namespace

// Refreshes the curves first, since the steps below read the stored responses directly. The steps
// then run from bottom to top, so the markers lie over the curves, and BYPASS and the focus frame
// over the markers.
void CEqPanel::Render(QPainter& painter) const {
    RefreshResponses();
    PaintStaticLayer(painter);
    painter.setRenderHint(QPainter::Antialiasing, true);
    PaintSelectedArea(painter);
    PaintTotalCurve(painter);
    PaintMarkers(painter);
    // While a band is hovered, PaintMarkers leaves out the selected band's readouts, so at most
    // one set of values is shown.
    if (hovered_ >= 0 && bands_[size_t(hovered_)].code != kFilterOff && bands_[size_t(hovered_)].visible)
        PaintReadouts(painter, bands_[size_t(hovered_)]);
    PaintBypass(painter);
    PaintFocusFrame(painter);
}

void CEqPanel::PaintStaticLayer(QPainter& painter) const {
    const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // Whatever alters the title or the grid has to be part of this key; otherwise the cached image
    // would go on being shown after the change.
    const StaticLayerKey key{size(), ratio, set_, language_};
    if (staticLayer_.isNull() || !(key == staticLayerKey_)) {
        // Opaque, so that it is copied onto the target rather than blended.
        staticLayer_ = QImage(size() * ratio, QImage::Format_RGB32);
        // Set before a painter opens on the image, so that painting uses logical units: at a ratio
        // of 1.5 an 800 x 400 panel gets 1200 x 600 pixels but keeps its coordinates.
        staticLayer_.setDevicePixelRatio(ratio);
        QPainter layer(&staticLayer_);
        // A new QImage starts with uninitialised pixels, so the background has to be filled before
        // anything else is painted.
        layer.fillRect(rect(), QColor(kBackground));
        PaintTitle(layer);
        PaintGrid(layer);
        staticLayerKey_ = key;
    }
    painter.drawImage(QPointF(0, 0), staticLayer_);
}

void CEqPanel::PaintTitle(QPainter& painter) const {
    painter.setFont(Fonts().title);
    painter.setPen(QColor(Qt::yellow));
    // The text sits at the bottom right of the strip above the plot, ending 2 px short of the
    // plot's right edge.
    painter.drawText(QRectF(0, 0, plot_.right() - 2, plot_.top - 1), Qt::AlignRight | Qt::AlignBottom,
                     QString::fromUtf8(kEqSets[size_t(set_)].title[size_t(language_)]));
}

void CEqPanel::PaintGrid(QPainter& painter) const {
    // 1-px lines, end points included, drawn as rectangles: the raster engine fills those fastest.
    const QColor line(kGridLine);
    const QColor label(kGridLabel);
    painter.setFont(Fonts().label);
    painter.setPen(label);
    for (double gain : kGridGains) {
        // With a plot 300 px high, +15 dB falls on the top edge, 0 dB 150 px below it and -15 dB
        // on the bottom edge.
        const int y = plot_.top + int(plot_.GainToY(gain));
        // The extra pixel makes the line cover the columns from plot_.left up to and including
        // plot_.right().
        painter.fillRect(plot_.left, y, plot_.width + 1, 1, line);
        painter.drawText(QRectF(0, y - 10, plot_.left - 3, 20), Qt::AlignRight | Qt::AlignVCenter,
                         QString::asprintf("%+-.0fdB", gain));
    }
    for (const GridFrequency& f : kGridFrequencies) {
        const int x = plot_.left + int(plot_.FreqToX(f.hz));
        // Starts one row below the top line and, being as long as the plot is high, ends on the
        // row of the -15 dB line.
        painter.fillRect(x, plot_.top + 1, 1, plot_.height, line);
        if (!f.label) continue;
        // An 80 px box centred on the line, so the label is centred under it whatever its length.
        painter.drawText(QRectF(x - 40, plot_.bottom() + 4, 80, 20), Qt::AlignHCenter | Qt::AlignTop,
                         QString::fromLatin1(f.label));
    }
}

// The selected band's own curve (a composite master with its sections) as a closed shape: low- and
// high-pass shapes close 20 px under the plot, the others along the 0 dB line.
void CEqPanel::PaintSelectedArea(QPainter& painter) const {
    if (selected_ < 0) return;
    const EqPanelBand& band = bands_[size_t(selected_)];
    if (band.code == kFilterOff) return;  // its curve is stale: an off band is not drawn
    // A copy, because the sections are added to it. The values are in dB, so adding them gives the
    // response of the filters in series.
    ResponseCurve sum = band.response;
    for (int k = 0; k < band.linkedCount; ++k) {
        const EqPanelBand& section = bands_[size_t(band.links[size_t(k)])];
        // A section that is off may still hold the curve of its former type, which must not be
        // added.
        if (section.code == kFilterOff) continue;
        for (size_t i = 0; i < sum.size(); ++i) sum[i] += section.response[i];
    }
    // Points below the closing level are held at it: they lie off the plot anyway, and a curve far
    // below its own closing line would fold the shape back over the plot.
    const double closingY = plot_.bottom() + 20.0;
    // The curve fills the first kDisplayPoints entries; the last two are the corners that close
    // the shape.
    std::array<QPointF, kDisplayPoints + 2> points;
    for (int j = 1; j <= kDisplayPoints; ++j)
        points[size_t(j - 1)] = {plot_.PointX(j),
                                 std::min(closingY, plot_.CurveY(CurveDb(sum[size_t(j - 1)])))};
    if (IsPassFilter(band.code)) {
        // The curve runs from left to right, so the right corner comes first and the left one
        // second; the other order would make the outline cross itself.
        points[kDisplayPoints] = {points[kDisplayPoints - 1].x(), closingY};
        points[kDisplayPoints + 1] = {points[0].x(), closingY};
    } else {
        const double zeroDb = plot_.CurveY(0);
        points[kDisplayPoints] = {double(plot_.right()), zeroDb};
        points[kDisplayPoints + 1] = {double(plot_.left), zeroDb};
    }
    // The clip must not outlast this step: a marker at +15 dB is centred on the plot's top edge,
    // and half of it lies outside.
    painter.save();
    painter.setClipRect(plot_.rect());
    painter.setBrush(BandColour(band.index, kAreaAlpha));
    FillPolygonInStrips(painter, ClosedCardinalSpline(points, kAreaTension), kAreaStripWidth);
    painter.restore();
}

void CEqPanel::PaintTotalCurve(QPainter& painter) const {
    ResponseCurve total{};
    for (int b = 0; b < bandCount_; ++b) {
        const EqPanelBand& band = bands_[size_t(b)];
        // Tests the code and not the visibility, so the hidden sections of a composite band count
        // towards the total although they get no marker.
        if (band.code == kFilterOff) continue;
        for (size_t i = 0; i < total.size(); ++i) total[i] += band.response[i];
    }
    std::array<QPointF, kDisplayPoints> points;
    for (int i = 0; i < kDisplayPoints; ++i)
        points[size_t(i)] = {plot_.PointX(i), plot_.CurveY(CurveDb(total[size_t(i)]))};
    painter.save();
    painter.setClipRect(plot_.rect());
    const QPen pen(QColor::fromRgba(curveColour_), 2);
    if (qAlpha(curveColour_) == 0xFF) {
        // Separate segments overlap at their ends, which only an opaque pen hides.
        std::vector<QLineF> lines;
        CardinalSplineLines(points, kTotalTension, lines);
        painter.setPen(pen);
        painter.drawLines(lines.data(), int(lines.size()));
    } else {
        // A translucent curve is stroked as one path, so places where its pieces meet are blended
        // once and show no darker spots.
        painter.strokePath(CardinalSpline(points, kTotalTension), pen);
    }
    painter.restore();
}

// Later bands are painted over earlier ones. HitHover searches from the highest index down, so
// where markers overlap it finds the one on top.
void CEqPanel::PaintMarkers(QPainter& painter) const {
    for (int b = 0; b < bandCount_; ++b) {
        const EqPanelBand& band = bands_[size_t(b)];
        if (band.code == kFilterOff || !band.visible) continue;
        PaintMarker(painter, band);
        if (b != selected_) continue;
        if (hovered_ < 0) PaintReadouts(painter, band);
        // Stays with the selected band even while another band is hovered; just the readouts
        // beside the marker give way.
        PaintStatusLine(painter, band);
    }
}

void CEqPanel::PaintMarker(QPainter& painter, const EqPanelBand& band) const {
    // Uses the exact position rather than the whole-pixel markerX and markerY, so the marker
    // glides during a drag and may differ from the hit-test point by a fraction of a pixel.
    const double x = plot_.left + plot_.FreqToX(band.freqHz);
    const double y = plot_.top + plot_.GainToY(band.gainDb);
    const QColor fill = BandColour(band.index, band.index == selected_ ? kSelectedFillAlpha : kFillAlpha);
    if (band.code == kFilterPeq) {
        const QRectF ring(x - 9, y - 9, 18, 18);
        painter.setPen(QPen(BandColour(band.index, kOutlineAlpha), 2));
        // Qt counts angles in sixteenths of a degree. This arc covers the lower side from -15 to
        // -165 degrees and the next the upper side from -195 to -345, leaving gaps of 30 degrees
        // at the left and right.
        painter.drawArc(ring, -15 * 16, -150 * 16);  // clockwise from 15 degrees, as y grows downwards
        painter.drawArc(ring, -195 * 16, -150 * 16);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(QRectF(x - 7, y - 7, 14, 14));
    } else {
        const QRectF square(x - 7, y - 7, 14, 14);
        painter.setPen(QPen(BandColour(band.index, kOutlineAlpha), 1.5, Qt::DashLine));
        // Without this the square would also be filled with whatever brush an earlier marker or
        // the selected area left behind.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(square);
        painter.fillRect(square, fill);
        if (band.index == selected_) {
            painter.save();
            painter.setClipRect(plot_.rect());
            painter.setPen(QPen(QColor(Qt::red), 1.5, Qt::DashLine));
            // Marks the frequency of a selected band that is not a PEQ over the full height of the
            // plot.
            painter.drawLine(QPointF(x, plot_.top), QPointF(x, plot_.bottom()));
            painter.restore();
        }
    }
    painter.setBrush(Qt::NoBrush);
    painter.setFont(Fonts().number);
    painter.setPen(BandColour(band.index, 0xFF));
    const QStaticText& number = MarkerNumber(band.index);
    const QSizeF extent = number.size();
    // Half the laid-out size is taken off, so the number is centred on the marker whether it has
    // one digit or two.
    painter.drawStaticText(QPointF(x - extent.width() / 2, y - extent.height() / 2), number);
}

// F, G and Q beside the marker: above it for a gain below -0.01 dB, below it otherwise.
void CEqPanel::PaintReadouts(QPainter& painter, const EqPanelBand& band) const {
    const double x = plot_.left + plot_.FreqToX(band.freqHz);
    const double y = plot_.top + plot_.GainToY(band.gainDb);
    // Index 9 is band 10, the first number with two digits, so from there on the start moves 3 px
    // further left.
    const long x0 = std::lround(x - (band.index + 1 >= 10 ? 7 : 4));
    const long y0 = std::lround(y - 4);
    const bool above = band.gainDb < -0.01;
    // Rows are 9 px apart. For a marker at y = 200, y0 is 196: the rows start at 154, 163 and 172
    // above it, or at 214, 223 and 232 below it.
    const std::array<long, 3> rows = above ? std::array<long, 3>{y0 - 42, y0 - 33, y0 - 24}
                                           : std::array<long, 3>{y0 + 18, y0 + 27, y0 + 36};
    const std::array<QString, 3> labels{QStringLiteral("F:"), QStringLiteral("G:"), QStringLiteral("Q:")};
    const std::array<QString, 3> values{QString::asprintf("%.0fHz", double(band.freqHz)),
                                        GainText(band.gainDb), QString::asprintf("%.2f", double(band.q))};
    painter.setFont(Fonts().label);
    for (size_t row = 0; row < rows.size(); ++row) {
        // Half the estimated width, at 6 px a character plus 12 px for the label. "1000Hz" gives
        // (36 + 12) / 2 = 24, so the label starts at x0 - 23 and the value at x0 - 11.
        const long w = (long(values[row].size()) * 6 + 12) / 2;
        painter.setPen(QColor(kReadoutLabel));
        DrawTextAt(painter, double(x0 - w + 1), double(rows[row]), labels[row]);
        painter.setPen(QColor(kReadoutValue));
        DrawTextAt(painter, double(x0 - w + 13), double(rows[row]), values[row]);
    }
}

// Band number, frequency and Q in green, then the gain: green up to 6 dB, yellow below 10.1 dB, red
// beyond.
void CEqPanel::PaintStatusLine(QPainter& painter, const EqPanelBand& band) const {
    // The format of either language has to take an int and then two doubles, in this order,
    // because they are passed as variable arguments.
    const QString text = QString::asprintf(kEqPanelStatusFormat[size_t(language_)], band.index + 1,
                                           double(band.freqHz), double(band.q));
    painter.setFont(Fonts().status);
    painter.setPen(QColor(Qt::green));
    const double x = kPlotInsetLeft, y = 3;
    DrawTextAt(painter, x, y, text);
    const double magnitude = std::fabs(band.gainDb);
    // The sign plays no part: -8 dB is yellow just as +8 dB is. Exactly 6 dB is still green.
    painter.setPen(QColor(magnitude <= 6 ? Qt::green : magnitude < 10.1 ? Qt::yellow : Qt::red));
    // Measured with the status font still set, so the gain starts where the first text ends.
    DrawTextAt(painter, x + painter.fontMetrics().horizontalAdvance(text), y, GainText(band.gainDb) + ' ');
}

void CEqPanel::PaintFocusFrame(QPainter& painter) const {
    if (!hasFocus()) return;
    painter.setPen(QPen(QColor(Qt::white), 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // The inset of 1.5 puts the 1-px pen on pixel centres, one pixel in from the widget's edge, so
    // the dots stay sharp under antialiasing.
    painter.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
}

void CEqPanel::PaintBypass(QPainter& painter) const {
    if (!bypass_) return;
    painter.setFont(Fonts().bypass);
    painter.setPen(QColor(Qt::white));
    // Centred on the whole widget, not on the plot; the curves and markers beneath are painted as
    // usual.
    painter.drawText(rect(), Qt::AlignCenter, QString::fromLatin1(kEqPanelBypassText));
}

}  // namespace dsptune
