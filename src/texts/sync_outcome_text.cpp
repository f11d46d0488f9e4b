/*
 * Names what a failed synchronisation was about: the unanswered write request if there is one,
 * otherwise the missing chunk addresses joined by commas.
 */
#include "texts/sync_outcome_text.h"

#include <cstdio>

namespace dsptune {
namespace {

std::string Hex16(unsigned value) {
    // A 16-bit address needs seven bytes: "0x", four digits and the terminator.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", value);
    return text;
}

}  // namespace

std::string SyncOutcomeSubject(const SyncOutcome& outcome) {
    switch (outcome.request) {
        case SyncRequest::kImageBlock:
            return "image block at " + Hex16(outcome.requestAddress);
        case SyncRequest::kImageStore:
            return "image store (opcode 50)";
        case SyncRequest::kNone:
            break;
    }
    std::string chunks;
    for (uint16_t address : outcome.missingChunks) chunks += (chunks.empty() ? "" : ", ") + Hex16(address);
    return chunks;
}

}  // namespace dsptune
