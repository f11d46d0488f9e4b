#pragma once
// The factory parameter image.
#include <span>

#include "core/state/device_state.h"
#include "core/state/image_walk.h"

namespace dsptune {

// Fills image with the 3518 factory bytes.
void BuildDefaultImage(Image& image);

// The DSP records of the factory image in image order: the record layout every image shares.
std::span<const DspRecordRef> DefaultRecordLayout();

}  // namespace dsptune
