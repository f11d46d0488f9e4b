#pragma once
// How a synchronisation procedure ended: a structured reason and what it concerns.
#include <string>

namespace dsptune {

enum class SyncResult {
    kComplete,         // every step ran
    kLinkLost,         // the connection went away
    kNoAnswer,         // the processor did not answer an identity request
    kVersionMismatch,  // another protocol version, still after one more identity round
    kImageIncomplete,  // image chunks still missing after asking once more for each
    kNotAcknowledged,  // a write request unanswered, also after one resend
};

struct SyncOutcome {
    SyncResult result = SyncResult::kComplete;
    // kImageIncomplete: the missing chunks' addresses ("0x0230, 0x0268"); kNotAcknowledged and a link
    // lost during a write: the request that got no answer ("image block at 0x0230").
    std::string what;

    bool ok() const { return result == SyncResult::kComplete; }
};

}  // namespace dsptune
