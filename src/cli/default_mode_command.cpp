#include "cli/command.h"
#include "core/state/device_state.h"
#include "core/state/mode_file.h"

namespace dsptune::cli {

int RunDefaultMode(const Args& args) {
    if (args.size() != 1) return Fail("default-mode needs exactly one FILE (try --help)");
    InitialiseDeviceState();
    Device().identity.setProtocolVersion(kSupportedProtocol);
    std::string error;
    if (!SaveModeFile(args[0], &error)) return Fail(error);
    return 0;
}

}  // namespace dsptune::cli
