#pragma once
// A one-band level meter of 15 segments with peak hold. SetValue only stores the level; the meter's own
// 50 ms timer moves the bar towards it (rising at once, falling one segment per tick) and lets the held
// peak drop after a second.
#include <QColor>
#include <QTimer>
#include <QWidget>

namespace dsptune {

class CPeakMeter : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kSegments = 15;
    static constexpr int kRefreshMs = 50;
    static constexpr int kPeakHoldTicks = 20;

    // Carries ctrlId as the property "ctrlId" and as objectName "ctrl<id>".
    CPeakMeter(int ctrlId, Qt::Orientation orientation = Qt::Vertical, QWidget* parent = nullptr);

    // Level range (default 0..100, the status report's meter bytes); values outside are clamped.
    void SetRange(int minimum, int maximum);
    void SetValue(int value);
    int Value() const { return value_; }
    void SetBackgroundColour(const QColor& colour);

    // What the meter shows: segments lit from the bottom (or left), and the held peak segment (-1: none).
    int LitSegments() const { return lit_; }
    int PeakSegment() const { return peak_; }

    QSize sizeHint() const override;

  public slots:
    // One tick of the refresh timer.
    void Refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int TargetSegments() const;

    Qt::Orientation orientation_;
    QTimer timer_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
    int lit_ = 0;
    int peak_ = -1;
    int holdTicks_ = 0;
    QColor background_{240, 250, 255};
};

}  // namespace dsptune
