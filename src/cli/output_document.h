#pragma once
// What decode shows of the output stage: the eight output channels, the record output, the speaker
// placement beyond the room geometry, and the Features dialog's settings.
#include "cli/document.h"

namespace dsptune {
class Session;
}

namespace dsptune::cli {

Node OutputChannels(const Session& session);
Node RecordOutput(const Session& session);
Node Placement(const Session& session);
Node Features(const Session& session);

}  // namespace dsptune::cli
