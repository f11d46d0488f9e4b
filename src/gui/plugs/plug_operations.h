#pragma once
// The plug operations the plug windows start and the controller's events that end them. Each
// operation opens the wait dialog (CWaitDlg) 0 or 100 ms after it was started (timer 5); an event that
// ends the operation before then cancels the opening. The events also drive the open dialog's message
// and closing, and the stop of an abandoned operation sends the controller's stop frame.
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "core/plugs/plug_record.h"
#include "gui/plugs/wait_dlg.h"

namespace dsptune {

class Session;
struct PlugShell;

class CPlugOperations : public QObject {
    Q_OBJECT
  public:
    static constexpr int kAtOnce = 0, kAfterSend = 100;  // delays of timer 5 in ms

    // The session, the shell and the folder of the IR key files outlive the operations. owner is the
    // window the wait dialog belongs to.
    CPlugOperations(Session& session, const PlugShell& shell, std::filesystem::path keyFolder,
                    QWidget* owner);

    const std::filesystem::path& keyFolder() const { return keyFolder_; }
    // False, with the connection notice, while no processor is connected.
    bool connectedOrNotice() const;

    // Sets node to value (switch and dimmer windows); the dialog opens after 100 ms with text.
    void setPlug(int node, int value, const QString& text);
    // Learns or transmits key (0..31) of the infrared plug node.
    void learnKey(int node, int key);
    void transmitKey(int node, int key);
    // The exclusion first, then the inclusion that gives record to the new node.
    void addPlug(const PlugRecord& record);
    void removePlug();

    // A plug event (3024) of function with value.
    void onPlugEvent(uint8_t function, uint32_t value);

    // The open wait dialog, otherwise nullptr; whether one is about to open.
    CWaitDlg* waitDialog() const { return dialog_; }
    bool openingPending() const { return opening_.isActive(); }

  signals:
    void plugListsChanged();
    // A key's learned state changed in its IR key file.
    void learnPageChanged();

  private:
    // Timer 5: opens the dialog for operation after delayMs, or renews the open one.
    void requestDialog(const PlugOperation& operation, int delayMs);
    void openDialog();
    void stop(const PlugOperation& operation);

    Session& session_;
    const PlugShell& shell_;
    std::filesystem::path keyFolder_;
    QWidget* owner_;
    QTimer opening_;  // timer 5
    PlugOperation pending_;
    // A prompt that came before its dialog appeared.
    std::optional<std::pair<QString, QColor>> keptPrompt_;
    QPointer<CWaitDlg> dialog_;
    int learningKey_ = -1;
};

}  // namespace dsptune
