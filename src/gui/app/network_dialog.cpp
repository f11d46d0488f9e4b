#include "gui/app/network_dialog.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "gui/app/tcp_connector.h"
#include "gui/shared/language.h"
#include "gui/shared/profile.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

QPointer<CNetworkDlg> g_network;

constexpr qsizetype kAddressFields = 4;

constexpr TextPair kConnectFailed = {"错误%1，请确认IP地址和端口号正确!", "Connect failed. Error %1"};
constexpr TextPair kConnecting = {"正在连接 %1:%2……", "Connecting to %1:%2…"};
constexpr TextPair kCancelled = {"已取消连接。", "Connection cancelled."};
constexpr TextPair kPortLabel = {"通信端口：", "Port:"};

}  // namespace

CNetworkDlg::CNetworkDlg(CTcpConnector& connector, QWidget* parent)
    : QDialog(parent),
      connector_(connector),
      address_(TagControl(new QLineEdit(this), kAddressId)),
      port_(TagControl(new QLineEdit(this), kPortId)),
      portLabel_(TagControl(new QLabel(this), kPortLabelId)),
      status_(TagControl(new QLabel(this), kStatusId)),
      progress_(new QProgressBar(this)),
      connect_(TagControl(new QPushButton("尝试连接", this), kConnectId)) {
    // The template captions are Chinese; the language table relabels them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("网络连接");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    auto* group = TagControl(new QGroupBox(this), kGroupId);
    auto* hostLabel = TagControl(new QLabel("机器IP地址：", group), kHostLabelId);
    // The segment scan has no function; the port is offered for editing, so a processor (or a
    // simulated one) on another port can be reached.
    auto* scan = TagControl(new QPushButton("扫描网段", group), kScanId);
    auto* cancel = TagControl(new QPushButton("取消", this), kCancelId);
    scan->hide();

    const QString octet = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    address_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString("^%1\\.%1\\.%1\\.%1$").arg(octet)), address_));
    port_->setValidator(new QIntValidator(1, 65535, port_));
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    status_->setPalette(red);
    status_->setMinimumWidth(260);
    progress_->setRange(0, 0);  // a busy indicator: a connect has no measurable progress
    progress_->setTextVisible(false);
    progress_->hide();

    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(hostLabel, 0, 0);
    groupLayout->addWidget(address_, 0, 1);
    groupLayout->addWidget(portLabel_, 1, 0);
    groupLayout->addWidget(port_, 1, 1);
    groupLayout->addWidget(scan, 2, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0, 1, 2);
    layout->addWidget(status_, 1, 0, 1, 2);
    layout->addWidget(progress_, 2, 0, 1, 2);
    layout->addWidget(connect_, 3, 0);
    layout->addWidget(cancel, 3, 1);

    const auto profile = OpenProfile();
    port_->setText(QString::number(profile->value("IPPort", kDefaultTcpPort).toInt()));
    const QString stored = profile->value("IPAddr").toString();
    address_->setText(stored.isEmpty() ? QString(kDefaultAddress) : stored);

    connect(connect_, &QPushButton::clicked, this, &CNetworkDlg::tryConnect);
    // Cancel gives up an attempt under way and keeps the dialog; otherwise it closes the dialog.
    connect(cancel, &QPushButton::clicked, this, [this] {
        if (connector_.connecting())
            connector_.cancel();
        else
            close();
    });
    connect(&connector_, &CTcpConnector::connected, this, &CNetworkDlg::onConnected);
    connect(&connector_, &CTcpConnector::failed, this, &CNetworkDlg::onFailed);
    connect(&connector_, &CTcpConnector::cancelled, this, [this] {
        showConnecting(false);
        status_->setText(Tr(kCancelled));
    });
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CNetworkDlg::retranslate);
    // A closed window is forgotten at once, although it is destroyed a little later.
    connect(this, &QDialog::finished, this, [this] {
        if (g_network == this) g_network = nullptr;
    });
    if (connector_.connecting()) {
        // Opened on an attempt already under way (the editor's --host): the controls show its host.
        address_->setText(QString::fromStdString(connector_.host().address));
        port_->setText(QString::number(connector_.host().port));
        showConnecting(true);
    }
    retranslate();
}

QString CNetworkDlg::address() const {
    // The four fields of the address control, each as a plain decimal number; a blank field reads 0.
    const QStringList typed = address_->text().split('.');
    QStringList fields;
    for (qsizetype i = 0; i < kAddressFields; ++i)
        fields << QString::number(i < typed.size() ? typed[i].trimmed().toInt() : 0);
    return fields.join('.');
}

int CNetworkDlg::port() const {
    const int port = port_->text().toInt();
    return port >= 1 && port <= 65535 ? port : 0;
}

QString CNetworkDlg::statusText() const {
    return status_->text();
}

void CNetworkDlg::retranslate() {
    portLabel_->setText(Tr(kPortLabel));
    apply_language_table(this, kDialogId);
    if (connector_.connecting()) {
        const TcpHost& host = connector_.host();
        status_->setText(Tr(kConnecting).arg(QString::fromStdString(host.address)).arg(host.port));
    }
}

void CNetworkDlg::showConnecting(bool connecting) {
    address_->setEnabled(!connecting);
    port_->setEnabled(!connecting);
    connect_->setEnabled(!connecting);
    progress_->setVisible(connecting);
    setCursor(connecting ? Qt::BusyCursor : Qt::ArrowCursor);
    if (connecting) retranslate();
}

void CNetworkDlg::tryConnect() {
    if (port() == 0) {
        status_->setText(Tr(kConnectFailed).arg(0));
        return;
    }
    connector_.start({address().toStdString(), static_cast<uint16_t>(port())});
    showConnecting(true);
}

void CNetworkDlg::onConnected() {
    const TcpHost& host = connector_.host();
    const auto profile = OpenProfile();
    profile->setValue("IPPort", host.port);
    profile->setValue("IPAddr", QString::fromStdString(host.address));
    close();  // destroyed once control returns to the event loop
}

void CNetworkDlg::onFailed(int systemError) {
    showConnecting(false);
    status_->setText(Tr(kConnectFailed).arg(systemError));
}

void CNetworkDlg::closeEvent(QCloseEvent* event) {
    connector_.cancel();  // a window that is gone no longer waits for its attempt
    QDialog::closeEvent(event);
}

CNetworkDlg* ShowNetworkDialog(CTcpConnector& connector, QWidget* owner) {
    if (!g_network) g_network = new CNetworkDlg(connector, owner);
    g_network->retranslate();
    g_network->show();
    g_network->raise();
    g_network->activateWindow();
    return g_network;
}

CNetworkDlg* NetworkDialog() {
    return g_network;
}

}  // namespace dsptune
