#pragma once
// CRemoteStudyDlg (dialog 372, "Learning"): waits, modal over the remote window, for the key being
// learned. A reported code is shown as two hex digits, the Cancel button gives way to Close and the
// dialog closes itself a second later. Cancel or the close box before a code came abandons the learn.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace dsptune {

struct RemoteKey;

class CRemoteStudyDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 372;
    static constexpr int kLearningText = 1167, kPrompt = 1007, kCode = 1038, kClosingText = 1006;
    static constexpr int kCancelId = 3, kCloseId = 1;
    static constexpr int kAutoCloseMs = 1000;

    explicit CRemoteStudyDlg(const RemoteKey& key, QWidget* parent = nullptr);

    // The code the processor reported for the key: shown, then the dialog closes after kAutoCloseMs.
    void showCode(int code);
    bool hasCode() const { return learned_; }

  signals:
    // The user gave up before a code arrived.
    void abandoned();

  public slots:
    void retranslate();

  protected:
    void reject() override;

  private:
    const RemoteKey& key_;
    bool learned_ = false;
    QLabel* learning_;
    QLabel* prompt_;
    QLabel* closing_;
    QLineEdit* code_;
    QPushButton* cancel_;
    QPushButton* close_;
    QTimer* closeTimer_;
};

}  // namespace dsptune
