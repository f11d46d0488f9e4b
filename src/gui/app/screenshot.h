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

// The ribbon command of the window named by --window (features, input); 0 for an unknown name.
int ScreenshotWindowCommand(const QString& name);

// Arms the capture of the page of kind page (0: the page shown at start), or with a window command of
// the window that command opens. The program exits with 0 after writing the file, 1 when it cannot be
// written.
void CaptureWhenReady(CMainFrame& frame, const QString& path, int page = 0, int windowCommand = 0);

}  // namespace dsptune
