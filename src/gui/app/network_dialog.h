#pragma once
// The network connection dialog (dialog 521): a modeless window that connects to the processor over
// TCP and keeps the last successful address ("IPAddr") and port ("IPPort") in the profile. The connect
// runs in the background (CTcpConnector): the dialog shows its progress, and Cancel gives it up.
#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dsptune {

class CTcpConnector;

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

    // Destroys itself when closed. The connector (the main view's) outlives the dialog.
    explicit CNetworkDlg(CTcpConnector& connector, QWidget* parent = nullptr);

    QString address() const;  // the dotted address of control 1242
    int port() const;         // the port edit 1039; 0 when it holds no port
    QString statusText() const;
    // Relabels from the language table (done on creation and on every language change).
    void retranslate();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Button 1: connect to the address and port of the controls.
    void tryConnect();
    // The controls while an attempt runs (address, port and Connect locked, the progress bar shown).
    void showConnecting(bool connecting);
    void onConnected();
    void onFailed(int systemError);

    CTcpConnector& connector_;
    QLineEdit* address_;
    QLineEdit* port_;
    QLabel* portLabel_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* connect_;
};

// Creates the dialog on first use, retranslates it, shows it and brings it to the front. Returns the
// dialog.
CNetworkDlg* ShowNetworkDialog(CTcpConnector& connector, QWidget* owner);
// The dialog while it exists, otherwise nullptr.
CNetworkDlg* NetworkDialog();

}  // namespace dsptune
