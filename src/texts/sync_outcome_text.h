#pragma once
// What a failed synchronisation concerns, as the editor and the CLI name it after their own words: the
// missing image chunks ("0x0230, 0x0268") or the write request that got no answer ("image block at
// 0x0230", "image store (opcode 50)").
#include <string>

#include "core/state/sync_outcome.h"

namespace dsptune {

std::string SyncOutcomeSubject(const SyncOutcome& outcome);

}  // namespace dsptune
