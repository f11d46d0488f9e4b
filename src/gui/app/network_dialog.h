#pragma once
// The network connection dialog (dialog 521): a modeless window that connects to the processor over
// TCP and keeps the last successful address ("IPAddr") and port ("IPPort") in the profile.
#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace dsptune {

class Session;

class CNetworkDlg : public QDialog {
    Q_OBJECT
  public:
    static constexpr int kDialogId = 521;
    static constexpr int kConnectId = 1;
    static constexpr int kCancelId = 2;
    static constexpr int kScanId = 3;
    static constexpr int kHostLabelId = 1005;
    static constexpr int kStatusId = 1006;
    static constexpr int kPortLabelId = 1007;
    static constexpr int kGroupId = 1008;
    static constexpr int kPortId = 1039;
    static constexpr int kAddressId = 1242;
    static constexpr char kDefaultAddress[] = "192.168.1.123";

    // Destroys itself when closed.
    // Connects the session over TCP; the session outlives the dialog.
    explicit CNetworkDlg(Session& session, QWidget* parent = nullptr);

    QString address() const;  // the dotted address of control 1242
    QString statusText() const;
    // Relabels from the language table (done on creation and on every language change).
    void retranslate();

  signals:
    // The connection is up and the dialog has closed: the owner runs its connected sequence.
    void connected();

  private:
    // Button 1: end an open USB connection, connect over TCP, store the host on success.
    void tryConnect();

    Session& session_;
    QLineEdit* address_;
    QLineEdit* port_;
    QLabel* status_;
};

// Creates the dialog on first use (calling onConnected on its connected() signal), retranslates it,
// shows it and brings it to the front. Returns the dialog.
CNetworkDlg* ShowNetworkDialog(Session& session, QWidget* owner, const std::function<void()>& onConnected);
// The dialog while it exists, otherwise nullptr.
CNetworkDlg* NetworkDialog();

}  // namespace dsptune
