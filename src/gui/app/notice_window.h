#pragma once
// The transient notice window (dialog 344): one modeless window, created on first use, that shows a
// short text and destroys itself when its time is up or on Close.
#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace dsptune {

class CNoticeDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 344;
    static constexpr int kTextId = 1223;
    static constexpr int kCloseId = 2;

    explicit CNoticeDlg(QWidget* parent = nullptr);

    // Sets the text, shows the window and (re)starts the timer with the given time.
    void showNotice(const QString& text, int milliseconds);
    QString text() const;
    // The time the running timer was started with; 0 when it is not running.
    int timeout() const;

  private:
    QLabel* text_;
    QTimer* timer_;  // timer 900
};

// Shows text in the notice window for the given time; a notice shown while another is visible replaces
// its text and restarts the time.
void ShowNotice(const QString& text, int milliseconds = 1100);

// The notice window while it exists, otherwise nullptr.
CNoticeDlg* NoticeWindow();

}  // namespace dsptune
