#pragma once
// The parameter table: one row per DSP parameter, tying (module, address) to its encoding, its shadow
// value and the image location of its first word.
#include <cstdint>
#include <span>
#include <vector>

#include "core/state/device_state.h"

namespace dsptune {

class Session;

struct ParameterRow {
    uint8_t module;
    uint8_t address;
    uint8_t type;    // encoding 0..5
    int wordOffset;  // image offset of the first word; -1 when the row has no image location
};

std::span<const ParameterRow> ParameterTable();  // 230 rows
const ParameterRow* FindParameter(uint8_t module, uint8_t address);

// Word <-> shadow by encoding type (types 1..5).
uint32_t EncodeParameterWord(uint8_t type, double shadow);
double DecodeParameterWord(uint8_t type, uint32_t word);

// The shadow values of one session, one per table row beside the table.
class ShadowValues {
  public:
    ShadowValues();

    // The shadow value of a row (0 for rows without one). Types 2 and 4 hold floats, the others
    // integers.
    double Get(uint8_t module, uint8_t address) const;
    void Set(uint8_t module, uint8_t address, double value);
    // Every shadow from its word in image.
    void Decode(const Image& image);

  private:
    std::vector<double> values_;
};

// Stores the shadow, encodes the word into the session's image and sends it with opcode 9. Does nothing
// for an unknown row, type 0, or a row without shadow or image location.
void SetParameter(Session& session, uint8_t module, uint8_t address, double value);
// Copies the n words into the image when the row has an image location; sends them in every case.
void WriteDspBlock(Session& session, uint8_t module, uint8_t address, const uint32_t* words, size_t count);

}  // namespace dsptune
