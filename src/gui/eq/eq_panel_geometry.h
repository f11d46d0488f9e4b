#pragma once
// The plot of the EQ panel: the client rectangle inset 36 px left, 18 px top, 6 px right and 20 px
// bottom; x logarithmic from 18 Hz to 23000 Hz, y linear from +15 dB (top) to -15 dB (bottom).
#include <QPoint>
#include <QRect>
#include <QSize>
#include <algorithm>
#include <cmath>

#include "core/dsp/response.h"

namespace dsptune {

inline constexpr int kPlotInsetLeft = 36;
inline constexpr int kPlotInsetTop = 18;
inline constexpr int kPlotInsetRight = 6;
inline constexpr int kPlotInsetBottom = 20;
inline constexpr double kPlotDbMax = 15.0;
inline constexpr double kPlotDbMin = -15.0;

struct EqPlot {
    int left = kPlotInsetLeft;
    int top = kPlotInsetTop;
    int width = 0;
    int height = 0;

    static EqPlot ForClient(QSize client) {
        return {kPlotInsetLeft, kPlotInsetTop, std::max(0, client.width() - kPlotInsetLeft - kPlotInsetRight),
                std::max(0, client.height() - kPlotInsetTop - kPlotInsetBottom)};
    }
    int right() const { return left + width; }
    int bottom() const { return top + height; }
    QRect rect() const { return {left, top, width, height}; }

    // Client position to plot coordinates.
    QPoint ToPlot(QPoint client) const { return client - QPoint(left, top); }

    // Plot-relative x of a frequency and y of a gain.
    double FreqToX(double freqHz) const {
        return width * std::log10(freqHz / kDisplayLowHz) / std::log10(kDisplayHighHz / kDisplayLowHz);
    }
    double GainToY(double gainDb) const { return (kPlotDbMax - gainDb) * height / (kPlotDbMax - kPlotDbMin); }

    // The frequency and gain under a plot-relative pointer position.
    double XToFreq(double x) const {
        return width > 0 ? kDisplayLowHz * std::pow(kDisplayHighHz / kDisplayLowHz, x / width)
                         : kDisplayLowHz;
    }
    double YToGain(double y) const {
        return height > 0 ? kPlotDbMax - (kPlotDbMax - kPlotDbMin) * y / height : 0.0;
    }

    // Client x of display point i (0..512) and client y of a curve value.
    double PointX(int i) const { return left + double(width) * i / kDisplayPoints; }
    double CurveY(double dB) const { return top + GainToY(dB); }
};

}  // namespace dsptune
