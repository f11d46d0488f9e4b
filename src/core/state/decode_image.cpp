#include "core/state/decode_image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/dsp/bytes.h"
#include "core/state/default_image.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

constexpr int kOutputChannels = 8;
constexpr uint8_t kFirstOutputModule = 5;

// First word of a record, at its place in the record layout every image shares.
const uint8_t* Words(const Image& image, uint8_t module, uint8_t address) {
    return &image[FindDspRecord(DefaultRecordLayout(), module, address)->wordOffset()];
}

void DecodeCompressors(const Image& image, WorkingValues& working) {
    for (int ch = 0; ch < kOutputChannels; ++ch)
        working.compressors[size_t(ch)] =
            DecodeCompressorRecord(Words(image, uint8_t(kFirstOutputModule + ch), 27));
    working.compressors[kOutputChannels] = DecodeCompressorRecord(Words(image, 13, 10));  // record output
}

void DecodeOutsideTable(DeviceState& device, WorkingValues& working) {
    const Image& image = device.image;
    working.musicLevel = DecodeCompressorRecord(Words(image, 4, 14));
    working.micBassLevel = GetFloat(&device.eqBlock[kMicBassLevelOffset]);
    // Delay mode words [1.0, x]: x = 0 delays the whole channel, 1.0 only its high band.
    for (int ch = 0; ch < kOutputChannels; ++ch)
        working.wholeChannelDelay[size_t(ch)] =
            GetFloat(Words(image, uint8_t(kFirstOutputModule + ch), 17) + 4) * 100 == 0;
    // The pitch word [0, 0, 0, pitch + 5] (image byte 2003) feeds the same display value as the status
    // report.
    device.pitchDisplay = Words(image, 4, 21)[3] - 5;
}

// The shift value of a microphone channel: 1 when the shift is off, otherwise the shift in hertz
// from the rate word 2 pi f / 48000.
double MicShiftFrequency(const Image& image, const ShadowValues& shadows, uint8_t rateAddress,
                         uint8_t offAddress) {
    if (shadows.Get(1, offAddress) != 0) return 1;
    return std::trunc(double(GetFloat(Words(image, 1, rateAddress))) * 48000 * 0.5 / std::numbers::pi +
                      0.001);
}

}  // namespace

void DecodeImage(Session& session) {
    DeviceState& device = session.device;
    const Image& image = device.image;
    WorkingValues& working = session.working;

    std::copy_n(image.begin(), kEqBlockSize, device.eqBlock.begin());
    working.room = DecodeRoomGeometry(&image[kRoomGeometryOffset]);
    DecodeCompressors(image, working);
    DecodeOutsideTable(device, working);
    session.shadows.Decode(image);
    working.micShiftFrequency = {MicShiftFrequency(image, session.shadows, 38, 40),
                                 MicShiftFrequency(image, session.shadows, 65, 67)};
}

}  // namespace dsptune
