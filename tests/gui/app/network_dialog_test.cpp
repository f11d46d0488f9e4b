// The network connection dialog: stored host, refused connection, successful connection.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>
#include <cerrno>

#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "gui/app/network_dialog.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

class NetworkDialogTest : public ::testing::Test {
  protected:
    void SetUp() override { QSettings(kSettingsOrganization, kSettingsApplication).clear(); }
    void TearDown() override {
        session.tcp().Close(false);
        SetLanguageIndex(0);
        load_language_table();
    }

    template <typename Control>
    static Control* Find(CNetworkDlg* dialog, int id) {
        return dialog->findChild<Control*>(QString("ctrl%1").arg(id));
    }
    // A local port on which nothing listens.
    static quint16 ClosedPort() {
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        return server.serverPort();
    }
    static void Store(const QString& address, int port) {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        settings.setValue("IPAddr", address);
        settings.setValue("IPPort", port);
    }

    Session session;
};

TEST_F(NetworkDialogTest, FirstUseOffersTheDefaultHostAndPortInTheCurrentLanguage) {
    SetLanguageIndex(1);
    load_language_table();
    CNetworkDlg* dialog = ShowNetworkDialog(session, nullptr, {});
    EXPECT_EQ(Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->text(), "192.168.1.123");
    EXPECT_EQ(Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->text(), "30303");
    EXPECT_FALSE(Find<QLineEdit>(dialog, CNetworkDlg::kPortId)->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Connect IP");
    EXPECT_EQ(Find<QPushButton>(dialog, 1)->text(), "Connect");
    EXPECT_EQ(ShowNetworkDialog(session, nullptr, {}), dialog);  // one window at a time
    Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->setText("10.0.5");
    EXPECT_EQ(dialog->address(), "10.0.5.0");  // a blank field reads 0
    dialog->close();
}

TEST_F(NetworkDialogTest, RefusedHostKeepsTheDialogOpenWithTheErrorText) {
    Store("127.0.0.1", ClosedPort());
    QPointer<CNetworkDlg> dialog = ShowNetworkDialog(session, nullptr, {});
    QSignalSpy connected(dialog.data(), &CNetworkDlg::connected);
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    EXPECT_EQ(connected.count(), 0);
    EXPECT_EQ(dialog->statusText(), QString("错误%1，请确认IP地址和端口号正确!").arg(ECONNREFUSED));
    EXPECT_TRUE(dialog->isVisible());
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
    QPointer<CNetworkDlg> dialog = ShowNetworkDialog(session, nullptr, {});
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    EXPECT_TRUE(session.usb().DevicePath().empty());
    EXPECT_FALSE(session.link.connected);
    EXPECT_TRUE(processor.Received().empty());  // no leave message (opcode 138)
    dialog->close();
    session.usb().SetHidBackend(nullptr);
}

TEST_F(NetworkDialogTest, SuccessStoresTheHostClosesAndTellsTheOwner) {
    QTcpServer host;
    ASSERT_TRUE(host.listen(QHostAddress::LocalHost));
    Store("", host.serverPort());
    int sequences = 0;
    QPointer<CNetworkDlg> dialog = ShowNetworkDialog(session, nullptr, [&] { ++sequences; });
    Find<QLineEdit>(dialog, CNetworkDlg::kAddressId)->setText("127.000.0.1");
    QTest::mouseClick(Find<QPushButton>(dialog, 1), Qt::LeftButton);
    EXPECT_EQ(sequences, 1);
    EXPECT_TRUE(session.link.connected);
    EXPECT_EQ(QSettings(kSettingsOrganization, kSettingsApplication).value("IPAddr").toString(), "127.0.0.1");
    QTest::qWait(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());  // forgotten once closed

    CNetworkDlg* reopened = ShowNetworkDialog(session, nullptr, {});
    EXPECT_EQ(reopened->address(), "127.0.0.1");
    EXPECT_EQ(Find<QLineEdit>(reopened, CNetworkDlg::kPortId)->text().toInt(), host.serverPort());
    reopened->close();
}

}  // namespace
}  // namespace dsptune
