#pragma once
// Registers the remote window (dialog 373) with the application's windows: made with the shell's
// notices, file dialogs and message boxes, and fed the view's remote learning progress (1001).
namespace dsptune {

class CTunerView;
class Session;

void RegisterRemoteWindow(CTunerView& view, Session& session);

}  // namespace dsptune
