#include "cli/command.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"
#include "texts/mode_file_text.h"

namespace dsptune::cli {

int RunDefaultMode(const Args& args) {
    if (args.size() != 1) return Fail("default-mode needs exactly one FILE (try --help)");
    Session session;
    session.device.identity.setProtocolVersion(kSupportedProtocol);
    if (const ModeFileResult saved = SaveModeFile(session.device, args[0]); !saved)
        return Fail(ModeFileErrorText(saved.failure()));
    return 0;
}

}  // namespace dsptune::cli
