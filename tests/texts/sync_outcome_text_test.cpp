#include "texts/sync_outcome_text.h"

#include <gtest/gtest.h>

namespace dsptune {
namespace {

// The missing chunks by image address, or the write request that got no answer.
TEST(SyncOutcomeSubject, NamesTheMissingChunksOrTheUnansweredRequest) {
    const struct {
        SyncOutcome outcome;
        const char* text;
    } cases[] = {
        {SyncOutcome::Incomplete({0x0230}), "0x0230"},
        {SyncOutcome::Incomplete({0x0000, 0x0230, 0x0D90}), "0x0000, 0x0230, 0x0D90"},
        {SyncOutcome::StoppedAt(SyncResult::kNotAcknowledged, SyncRequest::kImageBlock, 0x0230),
         "image block at 0x0230"},
        {SyncOutcome::StoppedAt(SyncResult::kLinkLost, SyncRequest::kImageStore), "image store (opcode 50)"},
        {SyncOutcome(SyncResult::kNoAnswer), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SyncOutcomeSubject(c.outcome), c.text);
}

}  // namespace
}  // namespace dsptune
