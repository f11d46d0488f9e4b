#pragma once
// --screenshot FILE [--page NAME] [--window NAME]: renders the main window (or the modeless window
// named, opened by its ribbon command) once the start-up connection has settled — the first
// synchronisation handled, refused for its protocol version or timed out, or no device found — writes
// it as PNG and ends the program.
#include <QString>

namespace dsptune {

class CMainFrame;

// The editing page named by --page (input, output, effect, speakers, record); 0 for an unknown name.
int ScreenshotPageKind(const QString& name);

// The window named by --window (features, remote, settings, input; plugs, plug-scenes, plug-learn: the
// plug control window on that page; dimmer: its dimmer window): its ribbon command, for a view of the
// plug window that command with the view; 0 for an unknown name.
int ScreenshotWindowCommand(const QString& name);

// Arms the capture of the page of kind page (0: the page shown at start), or with a window id (see
// ScreenshotWindowCommand) of that window. The program exits with 0 after writing the file, 1 when it cannot
// be written.
void CaptureWhenReady(CMainFrame& frame, const QString& path, int page = 0, int windowCommand = 0);

}  // namespace dsptune
