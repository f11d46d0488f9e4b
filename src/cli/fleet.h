#pragma once
// A device command on many processors: every room of a fleet gets its own connection options and
// console, rooms run jobs at a time on their own threads, and one room's failure never stops the
// others. Standard error shows the rooms done while it runs; the report follows on standard output.
#include <functional>

#include "cli/console.h"
#include "cli/device_session.h"

namespace dsptune::cli {

// A command's work on one processor; returns its exit status.
using ProcessorRun = std::function<int(const ConnectionOptions& processor, Console& console)>;

// Without a fleet: run on options with the standard console, its status returned. With one: run on
// each room, then the report; 0 when every room succeeded, else 1.
int ForEachProcessor(const ConnectionOptions& options, const ProcessorRun& run);

}  // namespace dsptune::cli
