// The TCP link's receive path: the host's byte stream, cut into receives, reassembled into frames and
// heartbeats and every frame handed to the dispatcher, as the receive thread does. A first byte of 128 or
// more has the line fall quiet after every receive.
#include "core/link/frame_scanner.h"
#include "core/state/dispatcher.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace dsptune;
    Session session;
    session.plugs.waits.ackPause = {};  // the reader's pause after acknowledging a plug frame
    FrameScanner scanner;
    const bool quiet = size > 0 && data[0] >= 128;
    const FrameScanner::Handler handle = [&](const ScannedItem& item) {
        if (item.kind == ScannedItem::Kind::kFrame) {
            // L counts the channel byte and the payload; the frame carries at most 254 of them.
            FUZZ_CHECK(!item.bytes.empty() && item.bytes.size() <= kMaxTcpPayload);
            Dispatch(session, item.bytes.data(), item.bytes.size());
        }
        if (item.kind == ScannedItem::Kind::kHeartbeat) FUZZ_CHECK(item.bytes.size() == 4);
        return true;
    };
    fuzz::ForEachReceive({data, size}, [&](std::span<const uint8_t> received) {
        scanner.Feed(received, handle);
        if (quiet) {
            scanner.Resync(handle);
            FUZZ_CHECK(!scanner.pending());
        }
    });
    return 0;
}
