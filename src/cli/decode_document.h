#pragma once
// What `decode` prints of a loaded mode file, as one document for text or JSON.
#include "cli/document.h"
#include "core/state/device_state.h"

namespace dsptune {
class Session;
}

namespace dsptune::cli {

// The file's own identity header, then the session's decoded image.
Node DecodeDocument(const IdentityRecord& header, const Session& session);

}  // namespace dsptune::cli
