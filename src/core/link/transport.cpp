/*
 * Keeps a per-thread flag that starts true and, once cleared, stays false.
 */
#include "core/link/transport.h"

namespace dsptune {
namespace {

thread_local bool t_mayWait = true;

}  // namespace

void NeverWaitOnThisThread() {
    t_mayWait = false;
}

bool ThisThreadMayWait() {
    return t_mayWait;
}

}  // namespace dsptune
