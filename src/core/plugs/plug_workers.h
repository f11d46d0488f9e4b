#pragma once
// The plug procedures that run behind the synchronisation dialog: the plug synchronisation, the plug
// reset and a scene run. Each ...ThreadProc runs on the calling thread and reports through the
// session's events (PlugJob); Start... runs it on a session worker, not while another one runs.
#include <cstddef>

namespace dsptune {

class Session;

// Asks for the node list (6 s at most). When it came with node 1, reads every record and scene and
// marks the plug data synchronised; otherwise marks it not synchronised. Then reports kSynFinish.
// Returns whether the controller answered with node 1.
bool SynchronizeReadZWAVEThreadProc(Session& session);

// Sets the controller to default (waits 6 s at most for its callback), zeroes the scenes, asks for the
// node list, reads every record and scene and reports kSynFinish. The plug records stay.
void SynchronizeResetThreadProc(Session& session);

// Runs scene's mirrored commands in order: kLoadMode 0, every non-empty command through set_plug
// (waiting up to 6 s for a plug's completion, then 20 ms), kLoadMode 1.
void RunSceneThreadProc(Session& session, size_t scene);

bool StartPlugSynchronization(Session& session);
bool StartPlugReset(Session& session);
bool StartSceneRun(Session& session, size_t scene);

}  // namespace dsptune
