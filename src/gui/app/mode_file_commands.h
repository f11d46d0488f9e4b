#pragma once
// Mode files in the editor: the open and save commands, the document-open entry (recent files and the
// command line) and the save offered when the main window closes with changed parameters. Working
// offline, a file is only loaded into the image and saved from it: nothing goes to a device.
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

    void setOffline(bool offline) { offline_ = offline; }

    // The slot the last opened file's name asks for (-1 none); taking it clears it.
    int takePendingSlot();

    // Called whenever the recent-file list changed.
    std::function<void()> recentFilesChanged;
    // Called when a file was loaded offline: the windows show the new image.
    std::function<void()> loadedOffline;

  private:
    // LoadModeFile with its error boxes; true on success.
    bool load(const QString& path);
    // Connected, or working offline; otherwise the notice "Please connect device!".
    bool usableOrNotice() const;
    // After a load: written to the device behind the sync dialog, or offline shown in the windows.
    void startWrite();
    // Opcode 4 with the current slot (none offline), then the file. Reports a failed write.
    void storeAndWrite(const QString& path);
    void addRecent(const QString& path);

    Session& session_;
    QWidget* owner_;
    int pendingSlot_ = -1;
    bool offline_ = false;
};

}  // namespace dsptune
