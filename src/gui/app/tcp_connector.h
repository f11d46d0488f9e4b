#pragma once
// Connects the session over TCP without holding up the UI thread: the connect runs on a session worker
// (it takes as long as the system's connect, up to the link's time-out) and its result comes back on
// the UI thread. One attempt counts at a time; a cancelled attempt is forgotten, and a link it still
// opens afterwards is closed again without a word to the device.
#include <QObject>

#include "core/link/tcp_transport.h"

namespace dsptune {

class Session;

class CTcpConnector : public QObject {
    Q_OBJECT
  public:
    explicit CTcpConnector(Session& session, QObject* parent = nullptr);
    // Waits for an attempt still under way: the worker reports to this object.
    ~CTcpConnector() override;

    // Ends an open USB connection without telling the device, aims the session at TCP (NetworkMode)
    // and connects to host in the background. An attempt already under way is cancelled first.
    void start(const TcpHost& host);
    // Gives up the attempt under way (nothing when none is).
    void cancel();
    bool connecting() const { return connecting_; }
    // A connect still runs on its worker, also one that was cancelled.
    bool busy() const { return running_ > 0; }
    // The host of the last attempt.
    const TcpHost& host() const { return host_; }

  signals:
    void connected();
    // systemError as the link reports it (0 for a failure of the socket layer).
    void failed(int systemError);
    void cancelled();

  private:
    void finish(unsigned attempt, bool opened, int systemError);

    Session& session_;
    TcpHost host_;
    unsigned attempt_ = 0;  // the attempt whose result counts
    int running_ = 0;       // attempts whose connect has not returned yet
    bool connecting_ = false;
};

}  // namespace dsptune
