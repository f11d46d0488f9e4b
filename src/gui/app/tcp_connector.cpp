/*
 * Runs each TCP connect on a session worker and hands the result back to this object's thread,
 * where attempt_, running_ and connecting_ are changed. A result counts only if its number still
 * equals attempt_.
 */
#include "gui/app/tcp_connector.h"

#include "core/state/session.h"
#include "core/state/synchronize.h"

namespace dsptune {

CTcpConnector::CTcpConnector(Session& session, QObject* parent) : QObject(parent), session_(session) {}

CTcpConnector::~CTcpConnector() {
    if (running_ > 0) JoinSynchronizationWorkers(session_);
}

void CTcpConnector::start(const TcpHost& host) {
    // With attempt 1 under way, cancel() raises attempt_ to 2 and the new connect gets 3, so the
    // late result of 1 no longer matches.
    cancel();
    LinkState& link = session_.link;
    // Tested before networkMode is set, because its old value tells an open USB link from a TCP
    // one.
    if (link.connected && !link.networkMode) session_.usb().Close(false);
    link.networkMode = true;
    host_ = host;
    const unsigned attempt = ++attempt_;
    ++running_;
    connecting_ = true;
    session_.workers().Start([this, attempt, host] {
        const Result<void> result = session_.ConnectTcp(host);
        const int systemError = result ? 0 : result.failure().systemError;
        QMetaObject::invokeMethod(
            this,
            [this, attempt, opened = bool(result), systemError] { finish(attempt, opened, systemError); },
            Qt::QueuedConnection);
    });
}

void CTcpConnector::cancel() {
    if (!connecting_) return;
    connecting_ = false;
    ++attempt_;
    emit cancelled();
}

void CTcpConnector::finish(unsigned attempt, bool opened, int systemError) {
    --running_;
    if (attempt != attempt_) {
        // A later attempt replaces this link itself when it opens; without one it is closed here.
        if (opened && running_ == 0) session_.tcp().Close(false);
        return;
    }
    connecting_ = false;
    if (opened)
        emit connected();
    else
        emit failed(systemError);
}

}  // namespace dsptune
