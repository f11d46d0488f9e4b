#include "gui/app/single_instance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace dsptune {
namespace {

constexpr int kAnswerWaitMs = 1000;
constexpr char kRaiseRequest[] = "raise";

// The user's own folder for the lock file and the socket: a folder shared by all users (/tmp) would
// let one user's editor keep another user's from starting. Windows' temporary folder is the user's.
QString UserFolder() {
#ifdef Q_OS_WIN
    return QDir::tempPath();
#else
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
#endif
}

// The local server's name: a socket path in the user's folder on Unix, a pipe name on Windows.
QString ServerName(const QString& key) {
#ifdef Q_OS_WIN
    return key;
#else
    return QDir(UserFolder()).filePath(key);
#endif
}

}  // namespace

CSingleInstance::CSingleInstance(const QString& key, QObject* parent)
    : QObject(parent),
      serverName_(ServerName(key)),
      lock_(QDir(UserFolder()).filePath(key + QStringLiteral(".lock"))) {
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
        QLocalServer::removeServer(serverName_);  // left behind by an instance that did not end cleanly
        server_.listen(serverName_);
        return Claim::kFirst;
    }
    if (lock_.error() != QLockFile::LockFailedError) return Claim::kFailed;
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kAnswerWaitMs)) return Claim::kOtherWithoutWindow;
    socket.write(kRaiseRequest);
    socket.flush();
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    return Claim::kRaisedOther;
}

}  // namespace dsptune
