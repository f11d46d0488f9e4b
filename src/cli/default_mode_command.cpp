#include "cli/command.h"
#include "core/state/mode_file.h"
#include "core/state/session.h"

namespace dsptune::cli {

int RunDefaultMode(const Args& args) {
    if (args.size() != 1) return Fail("default-mode needs exactly one FILE (try --help)");
    Session session;
    session.device.identity.setProtocolVersion(kSupportedProtocol);
    std::string error;
    if (!SaveModeFile(session.device, args[0], &error)) return Fail(error);
    return 0;
}

}  // namespace dsptune::cli
