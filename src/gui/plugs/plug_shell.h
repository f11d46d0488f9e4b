#pragma once
// What the plug windows need from the application: its timed notices, its synchronisation dialog and
// its message boxes. The application hands them over; tests answer them.
#include <QString>
#include <functional>

namespace dsptune {

struct PlugShell {
    std::function<void(const QString& text, int milliseconds)> notice;
    // Shows the modal synchronisation dialog with the text (a plug worker runs behind it).
    std::function<void(const QString& text)> showSyncDialog;
    std::function<void()> closeSyncDialog;
    // A Yes/No question without caption; true for Yes.
    std::function<bool(const QString& text)> askYesNo;
    // A message box with an OK button.
    std::function<void(const QString& text, const QString& title)> inform;
};

}  // namespace dsptune
