#include <windows.h>

#include "core/platform/stop_request.h"

namespace dsptune {
namespace {

// Set by the console's control handler; the process has one console, so one event.
HANDLE StopEvent() {
    static const HANDLE event = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    return event;
}

BOOL WINAPI OnConsoleControl(DWORD control) {
    switch (control) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
            ::SetEvent(StopEvent());
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

StopRequest::StopRequest() {
    StopEvent();
    ::SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

void StopRequest::Wait() {
    ::WaitForSingleObject(StopEvent(), INFINITE);
}

}  // namespace dsptune
