#pragma once
// What decode prints of a parameter set, as a document: the identity, every EQ set's bands, every
// parameter, the compressors, the room and the output stage. diff compares two of them.
#include "cli/document.h"

namespace dsptune {
class Session;
class IdentityRecord;
}  // namespace dsptune

namespace dsptune::cli {

// Everything but the identity and the EQ sets: every parameter, the compressors, the room and the
// output stage.
Node ParameterSections(const Session& session);

// The document of the session's parameter set; identity is the header of its mode file or the
// processor's identity.
Node DecodeDocument(const Session& session, const IdentityRecord& identity);

}  // namespace dsptune::cli
