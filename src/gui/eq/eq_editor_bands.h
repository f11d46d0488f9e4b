#pragma once
// The band values an EQ editor holds for one EQ set, and the rules every editing path applies to them:
// type changes reset gain and Q, pass filters keep 0 dB, gain, Q and frequency stay inside their limits,
// and a channel EQ's composite band (slot 9 with its sections 10..12) is typed as one band.
#include <span>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/crossover_family.h"

namespace dsptune {

class EqEditorBands {
  public:
    // The set's bands as flat PEQs at its reset frequencies (gain 0, Q 1.41).
    void SetEqSet(int set);
    // The records of the EQ block, each applied as type, gain, frequency, Q.
    void LoadFromEqBlock(std::span<const uint8_t> eqBlock);

    int Set() const { return set_; }
    int Count() const { return int(bands_.size()); }
    bool Contains(int band) const { return band >= 0 && band < Count(); }
    const EqBandRecord& Band(int band) const { return bands_[size_t(band)]; }
    bool IsCompositeMaster(int band) const;
    // The band followed by its linked sections when it is a composite master.
    std::span<const EqBandRecord> Linked(int band) const;

    // Code 1 also sets Q 1.41; codes 2..5 also set gain 0 and Q 0.7.
    void SetBandType(int band, int code);
    // 0 dB for codes 2, 3 and above 5; otherwise clamped to +-15 dB.
    void SetBandGain(int band, double gainDb);
    // Ignored within 1e-7 of 0; clamped to 0.1..30 for code 1 and 0.1..2 for every other code.
    void SetBandQ(int band, double q);
    // Ignored when 0; clamped to 20..20000 Hz. A composite master's sections follow it.
    void SetBandFrequency(int band, double freqHz);
    // Type 0..5 from the list, the type buttons or the panel menu: SetBandType on an ordinary band; on a
    // composite master gain 0 and the four codes of the type's crossover shape.
    void ApplyMenuType(int band, int type);
    // Composite masters only: gain 0 and the four codes of crossover family 0..10, the low-pass variant
    // while the master's code is even, the high-pass one while it is odd.
    void ApplyCrossoverFamily(int band, int family);
    // The values the EQ panel reports for a band (and its sections), stored as they are.
    void Store(int band, std::span<const EqBandRecord> values);

    // The filter code, or for a composite master the type its four codes form (0 when they form none).
    int DisplayedType(int band) const;
    // A composite master's family and type by the reverse lookup of its four codes; unmatched for any
    // other band.
    CrossoverShape CompositeShape(int band) const;

  private:
    void SetCompositeCodes(int band, const CrossoverCodes& codes);

    int set_ = -1;
    std::vector<EqBandRecord> bands_;
};

}  // namespace dsptune
