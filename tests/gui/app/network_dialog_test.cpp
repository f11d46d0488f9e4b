// The network connection dialog: stored host and port, refused, successful and never-answering
// connects, all of them run in the background while the window keeps working.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <cerrno>

#include "core/sim/sim_tcp_server.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "gui/app/network_dialog.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/tcp_connector.h"
#include "gui/shared/language.h"
#include "gui/shared/profile.h"
#include "shell_fixture.h"

namespace dsptune {
namespace {

constexpr int kConnectWaitMs = 10000;

template <typename Control>
Control* Find(CNetworkDlg* dialog, int id) {
    return dialog->findChild<Control*>(QString("ctrl%1").arg(id));
}

void Store(const QString& address, int port) {
    const auto profile = OpenProfile();
    profile->setValue("IPAddr", address);
    profile->setValue("IPPort", port);
}

// A local port on which nothing listens.
quint16 ClosedPort() {
    QTcpServer server;
    EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
    return server.serverPort();
}

// A local listening socket that never accepts, its queue already full: a connect to it gets no answer
// (the system drops its SYN) until the socket is closed.
class SilentHost {
  public:
    SilentHost() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(listener_, 0), 0);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        for (int& filler : fillers_) {
            filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~SilentHost() { Close(); }
    void Close() {
        for (int& fd : fillers_) fd = fd >= 0 ? (close(fd), -1) : -1;
        if (listener_ >= 0) close(listener_);
        listener_ = -1;
    }
    quint16 port() const { return port_; }

  private:
    int listener_ = -1;
    int fillers_[2] = {-1, -1};
    quint16 port_ = 0;
};

class NetworkDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { OpenProfile()->clear(); }
    void TearDown() override {
        JoinSynchronizationWorkers(session);
        session.tcp().Close(false);
        SetLanguageIndex(0);
        load_language_table();
    }

    CNetworkDlg* Open() { return ShowNetworkDialog(connector, nullptr); }
    bool WaitForAttempt() {
        return QTest::qWaitFor([&] { return !connector.busy(); }, kConnectWaitMs);
    }

    Session session;
    CTcpConnector connector{session};
};

TEST_F(NetworkDialogTest, FirstUseOffersTheDefaultHostAndPortInTheCurrentLanguage) {
    SetLanguageIndex(1);
    load_language_table();
    CNetworkDlg* dialog = Open();
    EXPECT_EQ(Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->text(), "192.168.1.123");
    EXPECT_EQ(Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->text(), "30303");
    EXPECT_TRUE(Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->isVisible());
    EXPECT_EQ(Find<QLabel>(dialog, CNetworkDlg::kPortLabelId)->text(), "Port:");
    EXPECT_EQ(dialog->windowTitle(), "Connect IP");
    EXPECT_EQ(Find<QPushButton>(dialog, 1)->text(), "Connect");
    EXPECT_EQ(Open(), dialog);  // one window at a time
    Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->setText("10.0.5");
    EXPECT_EQ(dialog->address(), "10.0.5.0");  // a blank field reads 0
    dialog->close();
}

TEST_F(NetworkDialogTest, RefusedHostKeepsTheDialogOpenWithTheErrorText) {
    Store("127.0.0.1", ClosedPort());
    QPointer<CNetworkDlg> dialog = Open();
    QSignalSpy connected(&connector, &CTcpConnector::connected);
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    ASSERT_TRUE(WaitForAttempt());
    QTest::qWait(0);
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(dialog->statusText(), QString("错误%1，请确认IP地址和端口号正确!").arg(ECONNREFUSED));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Find<QPushButton>(dialog, 1)->isEnabled());
    EXPECT_TRUE(session.link.networkMode);  // the next automatic connect also aims at TCP
    EXPECT_FALSE(session.link.connected);
    dialog->close();
}

TEST_F(NetworkDialogTest, ConnectEndsAnOpenUsbConnectionWithoutTellingTheDevice) {
    SimulatedProcessor processor;
    SimulatedHidBackend hid(processor);
    session.usb().SetHidBackend(&hid);
    ASSERT_TRUE(session.Connect());
    processor.ClearReceived();
    Store("127.0.0.1", ClosedPort());
    QPointer<CNetworkDlg> dialog = Open();
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(session.usb().DevicePath().empty());
    ASSERT_TRUE(WaitForAttempt());
    EXPECT_FALSE(session.link.connected);
    EXPECT_TRUE(processor.Received().empty());  // no leave message (opcode 138)
    dialog->close();
    session.usb().SetHidBackend(nullptr);
}

// The port typed into the dialog is the one connected to, and both are kept for the next opening.
TEST_F(NetworkDialogTest, SuccessOnTheTypedPortStoresTheHostAndCloses) {
    SimulatedProcessor processor;
    SimTcpServer host(processor, "127.0.0.1", 0, [](const std::string&) {});
    ASSERT_TRUE(host.Start());
    Store("", 30303);
    QSignalSpy connected(&connector, &CTcpConnector::connected);
    QPointer<CNetworkDlg> dialog = Open();
    Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->setText("127.000.0.1");
    Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->setText(QString::number(host.port()));
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    ASSERT_TRUE(connected.wait(kConnectWaitMs));
    EXPECT_TRUE(session.link.connected);
    EXPECT_EQ(OpenProfile()->value("IPAddr").toString(), "127.0.0.1");
    EXPECT_EQ(OpenProfile()->value("IPPort").toInt(), host.port());
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());  // forgotten once closed

    CNetworkDlg* reopened = Open();
    EXPECT_EQ(reopened->address(), "127.0.0.1");
    EXPECT_EQ(reopened->port(), host.port());
    reopened->close();
}

}  // namespace

namespace testing {
namespace {

// The whole editor while a connect gets no answer: its event loop runs on (timers fire, the window
// repaints), the dialog shows the attempt and Cancel gives it up; the late end of the connect leaves
// the editor disconnected.
TEST_F(ShellTest, ANeverAnsweringHostDoesNotHoldUpTheEditor) {
    StartShell();
    SilentHost silent;
    view().onCommand(kNetworkId);
    QPointer<CNetworkDlg> dialog = NetworkDialog();
    ASSERT_TRUE(dialog);
    Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->setText("127.0.0.1");
    Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->setText(QString::number(silent.port()));
    QTest::mouseClick(Find<QPushButton>(dialog, CNetworkDlg::kConnectId), Qt::LeftButton);
    EXPECT_FALSE(session.link.connected);  // the USB link was ended for the attempt

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    QTest::qWait(400);
    EXPECT_TRUE(view().connector().connecting());
    EXPECT_GE(ticks, 20);  // the loop was never held for long
    EXPECT_TRUE(dialog->findChild<QProgressBar*>()->isVisible());
    EXPECT_FALSE(Find<QPushButton>(dialog, CNetworkDlg::kConnectId)->isEnabled());
    EXPECT_EQ(dialog->statusText(), QString("正在连接 127.0.0.1:%1……").arg(silent.port()));

    QTest::mouseClick(Find<QPushButton>(dialog, CNetworkDlg::kCancelId), Qt::LeftButton);
    EXPECT_FALSE(view().connector().connecting());
    EXPECT_EQ(dialog->statusText(), "已取消连接。");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(Find<QPushButton>(dialog, CNetworkDlg::kConnectId)->isEnabled());
    silent.Close();  // the connect now ends (refused) at its next try
    EXPECT_TRUE(QTest::qWaitFor([&] { return !view().connector().busy(); }, kConnectWaitMs));
    EXPECT_FALSE(session.link.connected);
    dialog->close();
}

// dsptune --host ADDR --port N: the editor connects over TCP at start and reads the processor.
TEST_F(ShellTest, StartsOnTheHostGiven) {
    SimulatedProcessor remote;
    SimTcpServer host(remote, "127.0.0.1", 0, [](const std::string&) {});
    ASSERT_TRUE(host.Start());
    frame = std::make_unique<CMainFrame>(
        session, StartConnection{StartConnection::Kind::kTcp, {"127.0.0.1", host.port()}});
    QObject::connect(&frame->view(), &CTunerView::synchronized, [this] { ++synchronizations; });
    frame->show();
    ASSERT_TRUE(WaitForSync());
    EXPECT_TRUE(session.link.networkMode);
    EXPECT_TRUE(session.link.connected);
    EXPECT_TRUE(sim.Received().empty());  // the USB device was not used
    EXPECT_FALSE(remote.Received().empty());
    EXPECT_EQ(NetworkDialog(), nullptr);  // the attempt's dialog closed on success
}

}  // namespace
}  // namespace testing
}  // namespace dsptune
