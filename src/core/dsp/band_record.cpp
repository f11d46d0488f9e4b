/*
 * Converts an EQ band between its physical values and its seven record bytes; decoding undoes the
 * scaling but not the rounding.
 */
#include "core/dsp/band_record.h"

#include <cmath>

#include "core/dsp/bytes.h"

namespace dsptune {

BandRecordBytes encode_band_record(double gainDb, double freqHz, double q, uint8_t code) {
    BandRecordBytes bytes{};
    // Adding 15 makes -15 dB the zero point, and 0.05 turns the cut into rounding: 3 dB gives
    // int(180.5) = 180.
    PutU16(&bytes[0], uint16_t(int((gainDb + 0.05 + 15.0) * 10.0)));
    PutU16(&bytes[2], uint16_t(int(freqHz)));
    PutU16(&bytes[4], uint16_t(std::lround(double(float(q)) * 1000)));
    bytes[6] = code;
    return bytes;
}

EqBandRecord decode_band_record(std::span<const uint8_t, kBandRecordSize> bytes) {
    EqBandRecord band;
    band.gainDb = float(GetU16(&bytes[0]) / 10.0 - 15.0);
    band.freqHz = float(GetU16(&bytes[2]));
    band.q = float(GetU16(&bytes[4]) / 1000.0);
    band.code = bytes[6];
    return band;
}

}  // namespace dsptune
