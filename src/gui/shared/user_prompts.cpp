/*
 * Asks the user questions and for file names, through modal Qt dialogs or through an installed
 * responder that answers in their place. The public functions funnel into Prompt and ChooseFile,
 * which look for a responder at each call. The two responders are separate process-wide values, so
 * replacing one leaves the other kind of question as it was.
 */
#include "gui/shared/user_prompts.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace dsptune {
namespace {

PromptResponder& Responder() {
    static PromptResponder responder;
    return responder;
}

FileResponder& Files() {
    static FileResponder responder;
    return responder;
}

QString ChooseFile(QWidget* parent, const FileRequest& request, const QString& nameFilter) {
    // The responder gets the request alone; parent and name filter matter only to the dialog.
    if (Files()) return Files()(request);
    QFileDialog dialog(parent);
    dialog.setNameFilter(nameFilter);
    // Added when the typed name has no suffix: with txt, "bass" becomes "bass.txt".
    dialog.setDefaultSuffix(request.extension);
    dialog.setDirectory(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    if (request.save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.defaultName);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancelling gives an empty string, which callers must take as no file chosen.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().first();
}

}  // namespace

QMessageBox::StandardButton Prompt(QWidget* parent, const QString& text, const QString& title,
                                   QMessageBox::Icon icon, QMessageBox::StandardButtons buttons) {
    // The answer is returned unchecked, even if it is not among the offered buttons.
    if (Responder()) return Responder()({text, title, icon, buttons});
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

bool AskYesNo(QWidget* parent, const QString& text, const QString& title) {
    // Anything but Yes counts as a no.
    return Prompt(parent, text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void SetPromptResponder(PromptResponder responder) {
    Responder() = std::move(responder);
}

QString ChooseModeFile(QWidget* parent, const FileRequest& request) {
    return ChooseFile(parent, request, QStringLiteral("Mode Files (*.mode)"));
}

QString ChooseRemoteFile(QWidget* parent, bool save) {
    return ChooseFile(parent, {save, {}, QStringLiteral("remo")}, QStringLiteral("Remote Data File(*.remo)"));
}

QString ChooseFilterTextFile(QWidget* parent, bool save) {
    return ChooseFile(parent, {save, {}, QStringLiteral("txt")}, QStringLiteral("Filter text (*.txt)"));
}

void SetFileResponder(FileResponder responder) {
    Files() = std::move(responder);
}

}  // namespace dsptune
