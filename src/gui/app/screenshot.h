#pragma once
// --screenshot FILE: renders the main window once the first synchronisation has been handled (or
// the start-up connect found no device), writes it as PNG and ends the program.
#include <QString>

namespace dsptune {

class CMainFrame;

// Arms the capture; the program exits with 0 after writing the file, 1 when it cannot be written.
void CaptureWhenReady(CMainFrame& frame, const QString& path);

}  // namespace dsptune
