#pragma once
// CUpDown: the pair of arrow buttons beside an edit that steps a number by one. It keeps its own
// integer value and range; the page writes the value into the edit it belongs to. A value set from
// outside may lie outside the range: only a step brings it back in.
#include <QWidget>

class QToolButton;

namespace dsptune {

class CUpDown : public QWidget {
    Q_OBJECT
  public:
    // Carries ctrlId as the property "ctrlId" and as objectName "ctrl<id>"; the arrows are "up" and
    // "down".
    CUpDown(int ctrlId, QWidget* parent = nullptr);

    // A range given upside down is swapped. The value is kept as it is.
    void SetRange(int minimum, int maximum);
    int Minimum() const { return minimum_; }
    int Maximum() const { return maximum_; }
    // Programmatic: reports nothing.
    void SetValue(int value) { value_ = value; }
    int Value() const { return value_; }

    QSize sizeHint() const override { return {18, 24}; }

  signals:
    // The user stepped: the value moved by +-1 and was clamped into the range.
    void stepped(int value);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void Step(int delta);

    QToolButton* up_;
    QToolButton* down_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

}  // namespace dsptune
