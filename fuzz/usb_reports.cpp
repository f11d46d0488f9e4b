// The USB link's receive path: 61-byte input reports, each handed whole to the dispatcher as the
// reader thread does (a short last report is zero padded, as the device's reports are).
#include "core/link/codec.h"
#include "core/state/dispatcher.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    Session session;
    session.plugs.waits.ackPause = {};  // the reader's pause after acknowledging a plug frame
    for (size_t at = 0; at < size; at += kReportSize) {
        Report report{};
        std::copy_n(data + at, std::min(kReportSize, size - at), report.begin());
        Dispatch(session, report.data(), report.size());
    }
    return 0;
}
