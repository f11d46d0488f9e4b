#pragma once
// --screenshot FILE [--page NAME]: renders the main window once the start-up connection has settled —
// the first synchronisation handled, refused for its protocol version or timed out, or no device
// found — writes it as PNG and ends the program.
#include <QString>

namespace dsptune {

class CMainFrame;

// The editing page named by --page (input, output, effect, speakers, record); 0 for an unknown name.
int ScreenshotPageKind(const QString& name);

// Arms the capture of the page of kind page (0: the page shown at start). The program exits with 0
// after writing the file, 1 when it cannot be written.
void CaptureWhenReady(CMainFrame& frame, const QString& path, int page = 0);

}  // namespace dsptune
