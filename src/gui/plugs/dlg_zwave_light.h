#pragma once
// CDlgZwaveLight (dialog 484): sets one dimmer plug's voltage 0..99. Releasing the slider, "关"
// (slider to 0) and "最大" (slider to 99) ask the owner to send the slider's position.
// Enter does nothing in it, nor in the switch window: neither has a default button.
#include <QWidget>

class QLabel;
class QPushButton;

namespace dsptune {

class CXBmpSlider;

class CDlgZwaveLight : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaximum = 99;

    // value: the node's last value, where the slider starts.
    CDlgZwaveLight(int node, const QString& name, int value, QWidget* parent = nullptr);

    int node() const { return node_; }
    int position() const;
    // Controls another dimmer plug: its node and its name in the title; the slider stays where it is.
    void retarget(int node, const QString& name);

    // The value label: "关" for 0, "最大" for 99, otherwise the percentage sign after the value.
    static QString ValueText(int value);

  public slots:
    void retranslate();

  signals:
    void setRequested(int node, int value, const QString& text);

  private:
    void send();

    int node_;
    QString name_;
    CXBmpSlider* slider_;
    QLabel* value_;
    QLabel* caption_;
    QLabel* tip_;
    QLabel* warnings_[3];
    QPushButton* off_;
    QPushButton* max_;
};

}  // namespace dsptune
