#pragma once
// The output-stage tests' view of what a session put on the wire: each opcode-9 payload as
// "dsp MODULE.ADDRESS", each EQ-block write as "eq OFFSET", and their words and records.
#include <cstdint>
#include <string>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/link/codec.h"
#include "core/link/opcodes.h"
#include "support/captured_link.h"

namespace dsptune::testing {

class OutputTest : public CoreTest {
  protected:
    static constexpr size_t kPayload = 60;

    std::vector<Bytes> Payloads() const { return usb.Payloads(kPayload); }

    static std::string Describe(const Bytes& p) {
        if (p[0] == op::kDspWrite) return "dsp " + std::to_string(p[2]) + "." + std::to_string(p[3]);
        if (p[0] == op::kEqBlockWrite) return "eq " + std::to_string(p[1] << 8 | p[2]);
        return "opcode " + std::to_string(p[0]);
    }
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const Bytes& p : Payloads()) out.push_back(Describe(p));
        return out;
    }

    // The words of the last opcode-9 write to module.address; empty when there was none.
    std::vector<uint32_t> WordsSent(uint8_t module, uint8_t address) const {
        std::vector<uint32_t> words;
        for (const Bytes& p : Payloads()) {
            if (p[0] != op::kDspWrite || p[2] != module || p[3] != address) continue;
            words.clear();
            for (size_t i = 0; i < p[4]; ++i) words.push_back(GetU32(&p[5 + 4 * i]));
        }
        return words;
    }

    EqBandRecord Band(int set, int band) const {
        return decode_band_record(std::span<const uint8_t, kBandRecordSize>(
            &session.device.eqBlock[size_t(eq_record_offset(set, band))], kBandRecordSize));
    }

    static std::string Eq(int set, int band) { return "eq " + std::to_string(eq_record_offset(set, band)); }
    static std::string Dsp(int module, int address) {
        return "dsp " + std::to_string(module) + "." + std::to_string(address);
    }
    // What send_band puts on the wire for a band: its coefficients, then its record.
    static std::vector<std::string> BandSent(int set, int band) {
        return {Dsp(kEqSets[size_t(set)].module, kEqSets[size_t(set)].firstAddress + band), Eq(set, band)};
    }
};

inline std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

}  // namespace dsptune::testing
