#pragma once
// The music input of the connected processor: the sources its input-source window shows, the selected
// source and each source's level, read from the shadows and written with SetParameter.
#include "core/dsp/input_layouts.h"

namespace dsptune {

class Session;

// The sources for the connected model and device extras (see DeviceSources).
InputSources ConnectedSources(const Session& session);

// The selected source's index as the shadow holds it.
int SelectedSource(const Session& session);
// A source's level shadow in percent (it may lie outside 0..100 after a foreign mode file).
int SourceLevel(const Session& session, int index);

// Module 4 address 23 := index (0..13).
void SelectSource(Session& session, int index);
// Module 4 address 24 + index := percent (0..100).
void SetSourceLevel(Session& session, int index, int percent);

}  // namespace dsptune
