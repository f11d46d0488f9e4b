/*
 * Writes a mode file from a newly constructed session, with no processor involved.
 */
#include "cli/command.h"
#include "cli/file_errors.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"

namespace dsptune::cli {

int RunDefaultMode(const Args& args) {
    if (args.size() != 1) return UsageFail("default-mode needs exactly one FILE (try --help)");
    Session session;
    // Set before saving, since neither a file nor a processor has given this session an identity.
    session.device.identity.setProtocolVersion(kSupportedProtocol);
    if (const ModeFileResult saved = SaveModeFile(session.device, args[0]); !saved)
        return Fail(FileErrorText(saved.failure()));
    return 0;
}

}  // namespace dsptune::cli
