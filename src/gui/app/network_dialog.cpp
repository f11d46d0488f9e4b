#include "gui/app/network_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSettings>

#include "core/state/session.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

QPointer<CNetworkDlg> g_network;

constexpr qsizetype kAddressFields = 4;

constexpr TextPair kConnectFailed = {"错误%1，请确认IP地址和端口号正确!", "Connect failed. Error %1"};

}  // namespace

CNetworkDlg::CNetworkDlg(Session& session, QWidget* parent)
    : QDialog(parent),
      session_(session),
      address_(TagControl(new QLineEdit(this), kAddressId)),
      port_(TagControl(new QLineEdit(this), kPortId)),
      status_(TagControl(new QLabel(this), kStatusId)) {
    // The template captions are Chinese; the language table relabels them.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("网络连接");
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    auto* group = TagControl(new QGroupBox(this), kGroupId);
    auto* hostLabel = TagControl(new QLabel("机器IP地址：", group), kHostLabelId);
    auto* portLabel = TagControl(new QLabel("通信端口：", group), kPortLabelId);
    auto* scan = TagControl(new QPushButton("扫描网段", group), kScanId);
    auto* connectButton = TagControl(new QPushButton("尝试连接", this), kConnectId);
    auto* cancel = TagControl(new QPushButton("取消", this), kCancelId);
    // The port is not offered for editing: the stored "IPPort" value is the port in use.
    portLabel->hide();
    port_->hide();
    scan->hide();

    const QString octet = "(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])";
    address_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QString("^%1\\.%1\\.%1\\.%1$").arg(octet)), address_));
    QPalette red = status_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    status_->setPalette(red);
    status_->setMinimumWidth(260);

    auto* groupLayout = new QGridLayout(group);
    groupLayout->addWidget(hostLabel, 0, 0);
    groupLayout->addWidget(address_, 0, 1);
    groupLayout->addWidget(portLabel, 1, 0);
    groupLayout->addWidget(port_, 1, 1);
    groupLayout->addWidget(scan, 2, 1);
    auto* layout = new QGridLayout(this);
    layout->addWidget(group, 0, 0, 1, 2);
    layout->addWidget(status_, 1, 0, 1, 2);
    layout->addWidget(connectButton, 2, 0);
    layout->addWidget(cancel, 2, 1);

    QSettings settings(kSettingsOrganization, kSettingsApplication);
    port_->setText(QString::number(settings.value("IPPort", kDefaultTcpPort).toInt()));
    const QString stored = settings.value("IPAddr").toString();
    address_->setText(stored.isEmpty() ? QString(kDefaultAddress) : stored);

    connect(connectButton, &QPushButton::clicked, this, &CNetworkDlg::tryConnect);
    connect(cancel, &QPushButton::clicked, this, &QDialog::close);
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CNetworkDlg::retranslate);
    // A closed window is forgotten at once, although it is destroyed a little later.
    connect(this, &QDialog::finished, this, [this] {
        if (g_network == this) g_network = nullptr;
    });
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

QString CNetworkDlg::statusText() const {
    return status_->text();
}

void CNetworkDlg::retranslate() {
    apply_language_table(this, kDialogId);
}

void CNetworkDlg::tryConnect() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    LinkState& link = session_.link;
    if (link.connected && !link.networkMode) session_.usb().Close(false);
    link.networkMode = true;
    const QString host = address();
    const int port = port_->text().toInt();
    const Result<void> result = session_.ConnectTcp({host.toStdString(), static_cast<uint16_t>(port)});
    if (result) {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        settings.setValue("IPPort", port);
        settings.setValue("IPAddr", host);
        close();  // destroyed once control returns to the event loop
        emit connected();
    } else {
        status_->setText(Tr(kConnectFailed).arg(result.failure().systemError));
    }
    QApplication::restoreOverrideCursor();
}

CNetworkDlg* ShowNetworkDialog(Session& session, QWidget* owner, const std::function<void()>& onConnected) {
    if (!g_network) {
        g_network = new CNetworkDlg(session, owner);
        if (onConnected) QObject::connect(g_network, &CNetworkDlg::connected, g_network, onConnected);
    }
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
