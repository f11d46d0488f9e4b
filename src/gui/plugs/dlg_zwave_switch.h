#pragma once
// CDlgZwaveSwitch (dialog 485): switches one switch plug on (value 255) or off (0). It asks its owner
// to send; the owner checks the connection and runs the operation.
#include <QWidget>

class QLabel;
class QToolButton;

namespace dsptune {

class CDlgZwaveSwitch : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kOnValue = 255, kOffValue = 0;

    CDlgZwaveSwitch(int node, const QString& name, QWidget* parent = nullptr);

    int node() const { return node_; }
    // Controls another plug: its node and its name in the title.
    void retarget(int node, const QString& name);

  public slots:
    void retranslate();

  signals:
    // The user pressed on or off: the value and the wait dialog's text.
    void setRequested(int node, int value, const QString& text);

  private:
    int node_;
    QString name_;
    QToolButton* on_;
    QToolButton* off_;
    QLabel* onLabel_;
    QLabel* offLabel_;
};

}  // namespace dsptune
