#pragma once
// The synchronisation dialog (dialog 347): application-modal while a full read or write runs on a
// worker thread, with a running marquee and the wait cursor. It closes itself after 30 s (timer 110)
// with an error box and tells the owner, which in TCP mode closes the connection without a word to the
// device.
#include <QDialog>
#include <QString>

class QLabel;
class QProgressBar;
class QTimer;

namespace dsptune {

class CSyncDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 347;
    static constexpr int kProgressId = 1217;
    static constexpr int kTextId = 1218;
    static constexpr int kTimeoutMs = 30000;  // timer 110

    explicit CSyncDlg(const QString& text, QWidget* parent = nullptr);

    QString text() const;
    // Timer 110 has fired: close, report the timeout and (TCP) drop the connection.
    void expire();

  private:
    QLabel* text_;
    QProgressBar* progress_;
    QTimer* timeout_;
};

// Shows the dialog (not blocking the caller) with text, or with the default waiting text when text is
// empty. While one is open a second request only brings it to the front.
void ShowSyncDialog(const QString& text = {}, QWidget* owner = nullptr);
// Closes the dialog if it is open, stopping its timeout first.
void CloseSyncDialog();
bool IsSyncDialogShown();
// The open dialog, otherwise nullptr.
CSyncDlg* SyncDialog();

// Tells the owner that a synchronisation dialog gave up after 30 s.
class SyncDialogNotifier : public QObject {
    Q_OBJECT
  public:
    static SyncDialogNotifier& Instance();

  signals:
    void timedOut();
};

}  // namespace dsptune
