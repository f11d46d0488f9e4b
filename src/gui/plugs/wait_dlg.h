#pragma once
// CWaitDlg (dialog 486): the modal window shown while one plug operation runs. Its bar advances one
// step every 150 ms; after 30 s without an ending event it gives up. "强行中止", the close box and the
// time-out stop the operation (the owner sends the stop frame); the owner closes it at once or after a
// second when the operation ended.
#include <QColor>
#include <QDialog>
#include <cstdint>

class QLabel;
class QProgressBar;
class QTimer;

namespace dsptune {

// The operation a wait dialog watches: its text, the controller function it runs (0x13 send data,
// 0x4A add node, 0x4B remove node), the node and the value sent.
struct PlugOperation {
    QString text;
    uint8_t kind = 0;
    int node = 0;
    int value = 0;

    // Learning an infrared key (values 192..255 of a send-data operation).
    bool isLearning() const { return kind == 0x13 && value >= 192 && value <= 255; }
};

class CWaitDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kStepMs = 150;
    static constexpr int kTimeoutMs = 30000;
    static constexpr int kRenewedTimeoutMs = 20000;
    static constexpr int kCloseDelayMs = 1000;
    static const QColor kBlue, kRed;

    CWaitDlg(const PlugOperation& operation, QWidget* parent = nullptr);

    const PlugOperation& operation() const { return operation_; }
    QString message() const;
    QColor messageColour() const;
    int progress() const;
    // The running time-out in ms, 0 when none runs.
    int timeout() const;

    void setMessage(const QString& text, const QColor& colour);
    // Another request to open while open: the step timer starts again and the time-out becomes 20 s.
    void renew();
    // The operation ended: the bar full, closed a second later / closed at once; no stop frame.
    void closeAfterSecond();
    void closeNow();

  signals:
    // The user or the time-out stopped the operation: the owner sends the stop frame.
    void stopRequested(const dsptune::PlugOperation& operation);
    // The time-out stopped it.
    void timedOut();

  protected:
    // "强行中止", the close box and Escape.
    void reject() override;

  private:
    void stop();

    PlugOperation operation_;
    QLabel* message_;
    QProgressBar* progress_;
    QTimer* step_;
    QTimer* timeout_;
    bool ending_ = false;  // closing after the operation ended: nothing more is stopped
};

}  // namespace dsptune
