#pragma once
// The main view: centre of the device connection and host of one embedded editing page. It connects
// at start-up (timer 1) and on device arrival, polls the status (timer 3), refreshes the pitch
// (timer 4), handles the session's events and every command of the ribbon. It owns nothing of the
// device: the session it is given (one for the run) outlives it, and every page gets it.
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "core/link/device_watcher.h"
#include "core/link/tcp_transport.h"
#include "core/state/device_state.h"
#include "gui/shared/editor_page.h"

namespace dsptune {

class CMasterControls;
class CModeFileCommands;
class CModeSlotCommands;
class CRibbonBar;
class CTcpConnector;
class QtLinkEvents;
class Session;
struct SyncFinishedEvent;

// What timer 1 connects: the USB device, a host over TCP (the connect runs in the background and the
// network dialog shows it), or nothing (the editor starts offline).
struct StartConnection {
    enum class Kind { kUsb, kTcp, kOffline };
    Kind kind = Kind::kUsb;
    TcpHost host;
};

class CTunerView : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMinimumWidth = 1024, kMinimumHeight = 520;
    static constexpr int kConnectDelayMs = 250;   // timer 1
    static constexpr int kStatusPollMs = 500;     // timer 3
    static constexpr int kPitchRefreshMs = 2000;  // timer 4

    CTunerView(Session& session, CRibbonBar& ribbon, QWidget* parent = nullptr);
    ~CTunerView() override;

    // The start-up steps: device defaults, decoded image, page 313, language table, timer 1.
    void start(const StartConnection& connection = {});

    // The page host. The same kind again switches the shown page (see CEditorPage::switchTo);
    // another kind destroys the shown page and creates the new one from its registered factory.
    void ShowEditor(int kind, int argument = 0);
    CEditorPage* editor() const { return page_; }
    int editorKind() const { return kind_; }
    // The output channel the Output category shows (pages set it when the user picks one).
    void setLastOutputChannel(int channel) { lastOutputChannel_ = channel; }

    // Every command of the ribbon, menus and status bar, by id.
    void onCommand(int id);
    // The frame's category change: the matching page, then the master controls.
    void onCategoryChanged(bool output);
    // One wheel step over the value whose slider is sliderId (both twins move and send).
    void stepValue(int sliderId, int step);

    CModeFileCommands& modeFiles() { return *files_; }
    CTcpConnector& connector() { return *connector_; }

    // Offline work: the pages edit the image, mode files open and save without a processor, nothing
    // is sent. Going offline while connected ends the link (the device is told). Leaving it connects
    // (USB, or TCP in network mode); when a processor connects, the user chooses whether it gets the
    // offline parameters or the editor reads the processor's.
    void setOffline(bool offline);
    bool offline() const { return offline_; }
    CMasterControls& masterControls() { return *master_; }

    // Refills the master controls, the shown page and the open windows from the session.
    void refreshWindows();

    // Connected sequence: balloon, delayed full read behind the sync dialog, timers 3 and 4.
    void runConnectedSequence(int balloonMs);
    // Save on exit. False when the user cancels.
    bool confirmClose();
    // Timers and device watcher stopped, the event bridge let go, opcode 138 and the transport closed,
    // the workers joined; the session keeps no reference to the view afterwards.
    void shutdown();

    // Message 1002 and the device changes, as the link threads deliver them.
    void onSyncDone(const SyncFinishedEvent& event);
    void onDeviceArrival();
    void onDeviceRemoval(const std::string& path);

    bool connectNoticePending() const { return connectNoticePending_; }
    bool pollTimersActive() const { return statusTimer_.isActive() || pitchTimer_.isActive(); }

  signals:
    // The start-up connect of timer 1 ended: connected, or not (no device, a refused or cancelled TCP
    // connect, or an offline start).
    void connectAttempted(bool connected);
    void offlineChanged(bool offline);
    // A 1002 of a complete procedure was handled (the pending slot stored, every page refreshed).
    void synchronized();
    // A full read or a mode file's write replaced the image and every window shows it.
    void imageReplaced();
    // A 1002 found another protocol version: the device was let go and the error box is about to show.
    void versionMismatch();
    // The EQ commands' state may have changed (page change, bypass toggled).
    void eqCommandsChanged();
    // 1001 for the remote learning window.
    void remoteProgress(int value);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void onConnectTimer();
    void reportStartAttempt(bool connected);
    // The link came up while offline: asks which way the parameters go.
    void leaveOffline();
    // After the read that follows an offline session: the offline parameters go to the processor.
    void writeOfflineParameters();
    void onStatusTimer();
    void stopPollTimers();
    void finishSynchronization();
    void refreshAfterSynchronization();
    // The procedure failed for the link: the device is let go, then the error box shows text.
    void dropConnection(const QString& text, bool mismatch);
    void warn(const QString& text);
    void retranslate();
    void openWindow(int id);
    void resetEq();

    Session& session_;
    CRibbonBar& ribbon_;
    QtLinkEvents* events_;
    std::unique_ptr<CMasterControls> master_;
    std::unique_ptr<CModeSlotCommands> slots_;
    std::unique_ptr<CModeFileCommands> files_;
    std::unique_ptr<DeviceWatcher> watcher_;
    std::unique_ptr<CTcpConnector> connector_;
    QPointer<CEditorPage> page_;
    int kind_ = 0;
    int lastOutputChannel_ = 0;
    bool connectNoticePending_ = false;
    bool failureBoxAllowed_ = true;
    StartConnection startConnection_;
    bool startAttemptPending_ = false;
    bool offline_ = false;
    struct OfflineParameters {
        Image image;
        std::array<uint8_t, kEqBlockSize> eqBlock;
    };
    std::optional<OfflineParameters> offlineToWrite_;
    QTimer connectTimer_;  // 1
    QTimer statusTimer_;   // 3
    QTimer pitchTimer_;    // 4
};

}  // namespace dsptune
