#include <windows.h>

#include "core/platform/interrupt_wait.h"

namespace dsptune {
namespace {

// Set by the console's control handler while an InterruptWait lives.
HANDLE interrupted = nullptr;

BOOL WINAPI OnConsoleControl(DWORD control) {
    if (control != CTRL_C_EVENT && control != CTRL_BREAK_EVENT) return FALSE;
    ::SetEvent(interrupted);
    return TRUE;
}

}  // namespace

InterruptWait::InterruptWait() {
    interrupted = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (interrupted) ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

InterruptWait::~InterruptWait() {
    if (!interrupted) return;
    ::SetConsoleCtrlHandler(OnConsoleControl, FALSE);
    ::CloseHandle(interrupted);
    interrupted = nullptr;
}

bool InterruptWait::Wait(std::chrono::milliseconds duration) {
    return interrupted && ::WaitForSingleObject(interrupted, DWORD(duration.count())) == WAIT_TIMEOUT;
}

}  // namespace dsptune
