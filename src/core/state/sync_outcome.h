#pragma once
// How a synchronisation procedure ended: a structured reason and what it concerns.
#include <cstdint>
#include <utility>
#include <vector>

namespace dsptune {

enum class SyncResult {
    kComplete,         // every step ran
    kLinkLost,         // the connection went away
    kNoAnswer,         // the processor did not answer an identity request
    kVersionMismatch,  // another protocol version, still after one more identity round
    kImageIncomplete,  // image chunks still missing after asking once more for each
    kNotAcknowledged,  // a write request unanswered, also after one resend
};

// The write request a full write stopped at.
enum class SyncRequest {
    kNone,
    kImageBlock,  // an image block (opcode 49) at requestAddress
    kImageStore,  // the store at the end (opcode 50)
};

struct SyncOutcome {
    SyncOutcome() = default;
    explicit SyncOutcome(SyncResult how) : result(how) {}
    // Image chunks still missing after asking once more for each.
    static SyncOutcome Incomplete(std::vector<uint16_t> chunks) {
        SyncOutcome outcome(SyncResult::kImageIncomplete);
        outcome.missingChunks = std::move(chunks);
        return outcome;
    }
    // A write that stopped at a request (how: not acknowledged, or the link lost on the way).
    static SyncOutcome StoppedAt(SyncResult how, SyncRequest at, uint16_t address = 0) {
        SyncOutcome outcome(how);
        outcome.request = at;
        outcome.requestAddress = address;
        return outcome;
    }

    SyncResult result = SyncResult::kComplete;
    // kImageIncomplete: the image addresses of the chunks still missing, in order.
    std::vector<uint16_t> missingChunks;
    // kNotAcknowledged, and a link lost during a write: the request that got no answer.
    SyncRequest request = SyncRequest::kNone;
    uint16_t requestAddress = 0;

    bool ok() const { return result == SyncResult::kComplete; }
    bool operator==(const SyncOutcome&) const = default;
};

}  // namespace dsptune
