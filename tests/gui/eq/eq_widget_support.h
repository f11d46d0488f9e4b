#pragma once
// Helpers of the EQ widget tests: controls by id, the EQ block's records and the EQ writes sent.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>
#include <span>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/link/codec.h"
#include "core/state/device_state.h"
#include "support/captured_link.h"

namespace dsptune::testing {

template <class T = QWidget>
T* Control(QWidget* root, int id) {
    T* control = root->findChild<T*>(QStringLiteral("ctrl%1").arg(id));
    EXPECT_NE(control, nullptr) << "control " << id;
    return control;
}

inline EqBandRecord RecordAt(const DeviceState& device, int offset) {
    return decode_band_record(
        std::span<const uint8_t, kBandRecordSize>(&device.eqBlock[size_t(offset)], kBandRecordSize));
}

// The EQ-block offsets of every opcode-0x85 write captured, in order.
inline std::vector<int> EqWriteOffsets(const CapturedUsb& usb) {
    std::vector<int> offsets;
    for (const Bytes& p : usb.Payloads(4))
        if (p[0] == 0x85) offsets.push_back(p[1] << 8 | p[2]);
    return offsets;
}

}  // namespace dsptune::testing
