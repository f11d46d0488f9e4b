#include "gui/app/single_instance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <memory>

namespace dsptune {
namespace {

constexpr int kAnswerWaitMs = 1000;
// The request: "raise", then one absolute path per line, in UTF-8.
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
            // The request is complete once the other start has hung up.
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QLocalSocket::readyRead, this,
                    [socket, request] { *request += socket->readAll(); });
            connect(socket, &QLocalSocket::disconnected, this, [this, socket, request] {
                *request += socket->readAll();
                socket->deleteLater();
                QStringList lines = QString::fromUtf8(*request).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
                if (lines.isEmpty() || lines.takeFirst() != QLatin1String(kRaiseRequest)) return;
                emit raiseRequested(lines);
            });
        }
    });
}

CSingleInstance::Claim CSingleInstance::claim(const QStringList& documents) {
    if (lock_.tryLock(0)) {
        QLocalServer::removeServer(serverName_);  // left behind by an instance that did not end cleanly
        server_.listen(serverName_);
        return Claim::kFirst;
    }
    if (lock_.error() != QLockFile::LockFailedError) return Claim::kFailed;
    QLocalSocket socket;
    socket.connectToServer(serverName_);
    if (!socket.waitForConnected(kAnswerWaitMs)) return Claim::kOtherWithoutWindow;
    QByteArray request(kRaiseRequest);
    for (const QString& path : documents) request += '\n' + QFileInfo(path).absoluteFilePath().toUtf8();
    socket.write(request + '\n');
    socket.flush();
    socket.waitForBytesWritten(kAnswerWaitMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kAnswerWaitMs);
    return Claim::kRaisedOther;
}

}  // namespace dsptune
