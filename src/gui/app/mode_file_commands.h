#pragma once
// Mode files in the editor: the open and save commands, the document-open entry (recent files and the
// command line) and the save offered when the main window closes with changed parameters.
#include <QString>
#include <functional>

class QWidget;

namespace dsptune {

class Session;

class CModeFileCommands {
  public:
    // The owner hosts the boxes; both it and the session outlive the commands.
    CModeFileCommands(Session& session, QWidget* owner) : session_(session), owner_(owner) {}

    // 57601, 32827, 32881: choose a file, load it, write it to the device behind the sync dialog.
    void open();
    // 57603, 32828, 32882: store the current slot on the device, then write the chosen file.
    void save();
    // A file from the recent list, the command line or the shell.
    void openDocument(const QString& path);
    // Asks Yes/No/Cancel when parameters changed; false when the user cancels the closing.
    bool saveOnExit();

    // The slot the last opened file's name asks for (-1 none); taking it clears it.
    int takePendingSlot();

    // Called whenever the recent-file list changed.
    std::function<void()> recentFilesChanged;

  private:
    // LoadModeFile with its error boxes; true on success.
    bool load(const QString& path);
    void startWrite();
    // Opcode 4 with the current slot, then the file. Reports a failed write.
    void storeAndWrite(const QString& path);
    void addRecent(const QString& path);

    Session& session_;
    QWidget* owner_;
    int pendingSlot_ = -1;
};

}  // namespace dsptune
