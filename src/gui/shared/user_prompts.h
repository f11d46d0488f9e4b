#pragma once
// The editor's message boxes and file dialogs. Each goes through one function so that a test can
// answer it instead of a person (a responder), and no test waits on a modal window.
#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace dsptune {

struct PromptRequest {
    QString text;
    QString title;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};
using PromptResponder = std::function<QMessageBox::StandardButton(const PromptRequest&)>;

// Shows a message box with the buttons and returns the button chosen.
QMessageBox::StandardButton Prompt(QWidget* parent, const QString& text, const QString& title,
                                   QMessageBox::Icon icon,
                                   QMessageBox::StandardButtons buttons = QMessageBox::Ok);
// Yes/No with the question icon; true for Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& title);
// Answers every later Prompt instead of a box; nullptr shows boxes again.
void SetPromptResponder(PromptResponder responder);

struct FileRequest {
    bool save;
    QString defaultName;                         // save only: "name" or "preset"
    QString extension = QStringLiteral("mode");  // the kind of file: "mode", "remo" or "txt"
};
using FileResponder = std::function<QString(const FileRequest&)>;

// The open or save dialog for mode files (filter "Mode Files (*.mode)", default extension "mode",
// asking before overwriting). Returns the chosen path, empty when cancelled.
QString ChooseModeFile(QWidget* parent, const FileRequest& request);
// The same for remote files: filter "Remote Data File(*.remo)", default extension "remo".
QString ChooseRemoteFile(QWidget* parent, bool save);
// The same for EQ filter texts: filter "Filter text (*.txt)", default extension "txt".
QString ChooseFilterTextFile(QWidget* parent, bool save);
void SetFileResponder(FileResponder responder);

}  // namespace dsptune
