/*
 * Holds one process-wide copy of converter ids, zero until the first capture.
 */
#include "gui/shared/converter_ids.h"

#include "core/state/device_state.h"

namespace dsptune {

ConverterIds& DeviceConverterIds() {
    static ConverterIds ids;
    return ids;
}

void CaptureConverterIds(const DeviceState& device) {
    const StatusReport::Bytes status = device.status.Snapshot();
    // Positional: the values must follow the field order of ConverterIds.
    DeviceConverterIds() = {status[16], status[22], status[20], status[19], status[18], status[17]};
}

}  // namespace dsptune
