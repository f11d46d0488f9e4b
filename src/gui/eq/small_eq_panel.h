#pragma once
// The read-only thumbnail of a 7-band effect EQ (echo or reverb EQ set): the summed curve on a fixed
// 10 Hz..25 kHz, +-15 dB grid, a frame while hovered and "PASS" while the EQ is bypassed. It has its own
// 56-point response code and never sends anything to the device; a click, or Space or Enter while it
// has the focus, is reported to the parent.
// Levels are kept in dB per point and placed on the widget when painted, so a resize needs no
// recomputation.
#include <QColor>
#include <QPixmap>
#include <QWidget>
#include <array>

#include "core/dsp/band_record.h"

namespace dsptune {

class CSmallEqPanel : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kBands = 7;
    static constexpr int kPoints = 56;
    static constexpr int kMargin = 2;

    // Carries ctrlId as the property "ctrlId" and as objectName "ctrl<id>".
    explicit CSmallEqPanel(int ctrlId, QWidget* parent = nullptr);

    // Each setter marks the band changed and repaints; the curves are computed when drawn or read. Bands
    // outside 0..6 are ignored.
    // Code 1 also sets Q 1.41; codes 2 and 3 also set gain 0 and Q 0.7.
    void SetBandCode(int band, int code);
    // Values within 1e-7 of 0 are ignored; others are clamped to 20..20000 Hz.
    void SetBandFrequency(int band, double freqHz);
    // Clamped to -15..+15 dB.
    void SetBandGain(int band, double gainDb);
    // Values within 1e-7 of 0 are ignored.
    void SetBandQ(int band, double q);
    // A band record from the EQ block, applied as code, frequency, gain, Q.
    void LoadBand(int band, const EqBandRecord& record);

    void SetBypass(bool bypass);
    void SetCurveColour(QRgb argb);

    // Point o of the axis: its frequency (10 Hz .. about 22 kHz) and the total curve's value in dB.
    static int PointFrequency(int point);
    double TotalDb(int point) const;
    // The y pixel of a level on the drawing area (+-15 dB).
    double LevelY(double db) const;

  signals:
    void clicked(int ctrlId);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    struct Band {
        int code = 1;
        double freqHz = 100;
        double gainDb = 0;
        double q = 1.414;
        std::array<float, kPoints> db{};  // the band's level at each axis point
        bool changed = true;              // db is to be computed again
    };

    static QRectF AreaOf(const QRect& rect);
    static double LevelYIn(const QRectF& area, double db);
    QRectF Area() const;
    static void ComputeBand(Band& band);
    void RefreshCurves() const;
    void MarkChanged(int band);
    static QPixmap Grid(QSize size);
    static QPixmap DrawGrid(QSize size);

    int ctrlId_;
    mutable std::array<Band, kBands> bands_;
    mutable std::array<double, kPoints> totalDb_{};
    QRgb curveColour_ = 0xFF00C8FF;
    bool bypass_ = false;
    bool hovered_ = false;
    QPixmap grid_;  // taken on the first paint, dropped on resize
};

}  // namespace dsptune
