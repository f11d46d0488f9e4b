#include "gui/app/single_instance.h"

#include <QDir>
#include <QLocalSocket>

namespace dsptune {
namespace {

constexpr int kAnswerWaitMs = 1000;
constexpr char kRaiseRequest[] = "raise";

}  // namespace

CSingleInstance::CSingleInstance(const QString& key, QObject* parent)
    : QObject(parent), key_(key), lock_(QDir::temp().filePath(key + QStringLiteral(".lock"))) {
    lock_.setStaleLockTime(0);  // only a lock whose process is gone is stale
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(kRaiseRequest)) emit raiseRequested();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

CSingleInstance::Claim CSingleInstance::claim() {
    if (lock_.tryLock(0)) {
        QLocalServer::removeServer(key_);  // left behind by an instance that did not end cleanly
        server_.listen(key_);
        return Claim::kFirst;
    }
    if (lock_.error() != QLockFile::LockFailedError) return Claim::kFailed;
    QLocalSocket socket;
    socket.connectToServer(key_);
    if (!socket.waitForConnected(kAnswerWaitMs)) return Claim::kOtherWithoutWindow;
    socket.write(kRaiseRequest);
    socket.flush();
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    return Claim::kRaisedOther;
}

}  // namespace dsptune
