#pragma once
// The report of a command run on a fleet: per room its output, then one line per room (name,
// address, ok or the error) and "N ok, M failed"; or the same as JSON.
#include <string>
#include <vector>

#include "cli/hosts_file.h"

namespace dsptune::cli {

struct RoomOutcome {
    bool ok = false;
    std::string output;  // the command's normal output, whole lines
    std::string error;   // one line, when failed
};

// rooms and outcomes in the same order.
std::string ReportText(const std::vector<Room>& rooms, const std::vector<RoomOutcome>& outcomes);
std::string ReportJson(const std::vector<Room>& rooms, const std::vector<RoomOutcome>& outcomes);

}  // namespace dsptune::cli
