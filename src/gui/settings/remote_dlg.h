#pragma once
// CRemoteDlg (dialog 373, "Learn remoter control"): the 25 function buttons of the learnable remote,
// each learning its key through the learn dialog, and Load file, Save file and Apply for the remote
// block. While the window exists the status poll is suspended. Notices, file dialogs and message boxes
// belong to the application, which hands them over.
#include <QDialog>
#include <QPointer>
#include <functional>
#include <vector>

#include "gui/settings/remote_study_dlg.h"

class QLabel;
class QPushButton;

namespace dsptune {

class Session;

struct RemoteDlgShell {
    std::function<void(const QString& text, int milliseconds)> notice;
    // The open (save false) or save dialog for remote files; the chosen path, empty when cancelled.
    std::function<QString(bool save)> chooseFile;
    std::function<void(const QString& text, const QString& title)> warn;
};

class CRemoteDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 373;
    static constexpr int kApplyId = 1, kLoadId = 3, kSaveId = 4, kPictureId = 1216;
    static constexpr int kNoticeMs = 1100;

    // The session outlives the dialog.
    CRemoteDlg(Session& session, RemoteDlgShell shell, QWidget* parent = nullptr);
    ~CRemoteDlg() override;

    // The learn dialog while one is open.
    CRemoteStudyDlg* studyDialog() const { return study_; }

  public slots:
    // The processor reported a learned key (message 1001): the open learn dialog shows the code.
    void onRemoteProgress(int value);
    // Keeps the status poll suspended, also after a full read allowed it again.
    void refresh();
    void retranslate();

  private:
    void learn(int key);
    void apply();
    void loadFile();
    void saveFile();
    // False, with the notice, while no processor is connected.
    bool connectedOrNotice();
    // Every button as wide as the widest caption of its kind in the current language.
    void fitButtons();

    Session& session_;
    RemoteDlgShell shell_;
    bool pollWasAllowed_ = false;
    std::vector<QPushButton*> keyButtons_;
    std::vector<QPushButton*> actionButtons_;
    QLabel* picture_;
    QPointer<CRemoteStudyDlg> study_;
};

}  // namespace dsptune
