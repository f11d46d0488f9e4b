#pragma once
// Registers the plug control window (dialog 479) with the application's windows: made with the shell's
// notices, synchronisation dialog and message boxes and the IR key folder under the user's documents,
// and fed the controller's events (3024) and the plug workers' reports (3025) while it exists; without
// the window they are dropped.
#include <filesystem>

namespace dsptune {

class QtLinkEvents;
class Session;

void RegisterPlugWindow(Session& session, QtLinkEvents& events);

// "<documents>/QUILL/Plug", or the folder given instead (tests).
std::filesystem::path PlugKeyFolder();
// A folder used instead of the one under the documents; empty for that one again.
void OverridePlugKeyFolder(const std::filesystem::path& folder);

}  // namespace dsptune
