#pragma once
// The EQ editor area of the output pages: the band detail's edits made wide enough for their widest
// texts ("16000Hz", "+15.0dB") and the area as wide as the band list or the detail, whichever needs
// more.
namespace dsptune {

class CEqEditorPane;

// Returns the width of the area for a band list of listWidth.
int FitEqArea(CEqEditorPane& pane, int listWidth);

}  // namespace dsptune
