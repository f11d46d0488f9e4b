#pragma once
// The bitmap slider every page uses: an integer range and position on a vertical or horizontal track.
// Each position change made by the user is reported with moved() and the end of a drag with
// released(), as the pages expect from their slider controls.
#include <QWidget>

namespace dsptune {

class CXBmpSlider : public QWidget {
    Q_OBJECT
  public:
    // Carries ctrlId as the property "ctrlId" and as objectName "ctrl<id>".
    CXBmpSlider(int ctrlId, Qt::Orientation orientation, QWidget* parent = nullptr);

    int ControlId() const { return ctrlId_; }
    Qt::Orientation Orientation() const { return orientation_; }

    // The position is kept inside the range; a range given upside down is swapped.
    void SetRange(int minimum, int maximum);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // Programmatic: clamps and repaints, reports nothing.
    void SetPos(int position);
    int Pos() const { return position_; }

    // Step of one wheel notch or arrow key (default 1) and of Page Up / Page Down (SetRange makes it a
    // tenth of the range, at least 1).
    void SetLineStep(int step) { lineStep_ = qMax(1, step); }
    void SetPageStep(int step) { pageStep_ = qMax(1, step); }

    // The filled part of the track and the thumb's accent.
    void SetAccentColour(const QColor& colour);

    QSize sizeHint() const override;

  signals:
    // Message 3025: the position changed by mouse, wheel or key.
    void moved(int position);
    // Message 3027: the mouse was released after a drag; also ends a wheel or key step.
    void released();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QRectF TrackRect() const;
    QRectF ThumbRect() const;
    // Pixel length the thumb centre travels and its offset along the track.
    double TravelLength() const;
    double AxisCoordinate(const QPointF& point) const;
    int PositionAt(double axisCoordinate) const;
    double AxisOfPosition(int position) const;
    // Moves to position as the user: reports moved() when it changed.
    bool MoveTo(int position);
    // A complete wheel or key step: the move and its release.
    void Step(int delta);

    int ctrlId_;
    Qt::Orientation orientation_;
    int minimum_ = 0;
    int maximum_ = 100;
    int position_ = 0;
    int lineStep_ = 1;
    int pageStep_ = 10;
    bool dragging_ = false;
    double grabOffset_ = 0;  // press point minus thumb centre along the axis
    QColor accent_{0, 150, 220};
};

}  // namespace dsptune
