#pragma once
// The converter ids of the connected processor, as the channel editor last copied them from the status
// report; the device information box shows their names.
#include <cstdint>

namespace dsptune {

struct DeviceState;

struct ConverterIds {
    uint8_t mic = 0;    // status byte 16
    uint8_t music = 0;  // byte 22
    uint8_t ch12 = 0;   // byte 20
    uint8_t ch34 = 0;   // byte 19
    uint8_t ch56 = 0;   // byte 18
    uint8_t ch78 = 0;   // byte 17
};

// The application's device information values.
ConverterIds& DeviceConverterIds();
// Copies the converter ids of the last status report into DeviceConverterIds().
void CaptureConverterIds(const DeviceState& device);

}  // namespace dsptune
