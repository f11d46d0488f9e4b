/*
 * The constructor blocks SIGINT and SIGTERM in the calling thread and Wait takes one of them
 * synchronously with sigwait, so a stop request runs no signal handler.
 */
#include <pthread.h>
#include <signal.h>

#include "core/platform/stop_request.h"

namespace dsptune {
namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

}  // namespace

StopRequest::StopRequest() {
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void StopRequest::Wait() {
    const sigset_t signals = StopSignals();
    int signal = 0;
    sigwait(&signals, &signal);
}

}  // namespace dsptune
