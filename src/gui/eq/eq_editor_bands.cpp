/*
 * Keeps one EQ set's bands as plain records and applies the editing rules to them. SetEqSet fixes
 * the number of bands; the later calls change records in place, and the setters ignore a band
 * outside the set. Type comes before gain and Q, because a type change may overwrite both and
 * their limits depend on the stored code.
 */
#include "gui/eq/eq_editor_bands.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/dsp/band_rules.h"
#include "core/dsp/crossover_family.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/response.h"

namespace dsptune {

void EqEditorBands::SetEqSet(int set) {
    set_ = set;
    bands_.clear();
    for (int hz : ResetFrequencies(set)) bands_.push_back({0.0f, float(hz), float(kPeqDefaultQ), kFilterPeq});
}

// Applying the type first lets the record's own gain and Q replace the type's defaults. A master's
// frequency also lands on its sections, but their own records come later in the loop and win.
void EqEditorBands::LoadFromEqBlock(std::span<const uint8_t> eqBlock) {
    const std::vector<EqBandRecord> records = ReadSetRecords(eqBlock, set_);
    for (int band = 0; band < std::min(Count(), int(records.size())); ++band) {
        const EqBandRecord& r = records[size_t(band)];
        SetBandType(band, r.code);
        SetBandGain(band, r.gainDb);
        SetBandFrequency(band, r.freqHz);
        SetBandQ(band, r.q);
    }
}

bool EqEditorBands::IsCompositeMaster(int band) const {
    return IsChannelSet(set_) && band == kCompositeMaster && Count() > kCompositeMaster + kCompositeSections;
}

// The band must exist. The span points into bands_, so it is invalid after the next SetEqSet. Slot
// 9 as a master gives slots 9..12.
std::span<const EqBandRecord> EqEditorBands::Linked(int band) const {
    return std::span(bands_).subspan(size_t(band), IsCompositeMaster(band) ? 1 + kCompositeSections : 1);
}

void EqEditorBands::SetBandType(int band, int code) {
    if (!Contains(band)) return;
    EqBandRecord& b = bands_[size_t(band)];
    // Stored before SetBandGain below, which clamps by the new code.
    b.code = uint8_t(code);
    if (code == kFilterPeq) b.q = float(kPeqDefaultQ);
    if (IsShapeCode(code)) {
        SetBandGain(band, 0);
        b.q = float(kShapeDefaultQ);
    }
}

void EqEditorBands::SetBandGain(int band, double gainDb) {
    if (!Contains(band)) return;
    EqBandRecord& b = bands_[size_t(band)];
    b.gainDb = float(ClampBandGain(b.code, gainDb));
}

void EqEditorBands::SetBandQ(int band, double q) {
    if (!Contains(band) || std::fabs(q) < 1e-7) return;
    EqBandRecord& b = bands_[size_t(band)];
    b.q = float(ClampSetQ(b.code, q));
}

void EqEditorBands::SetBandFrequency(int band, double freqHz) {
    if (!Contains(band) || freqHz == 0) return;
    // One clamped value goes to the whole composite: 5 Hz on master 9 puts 20 Hz in slots 9..12,
    // while an edit of section 10 moves slot 10 alone.
    const float hz = float(ClampBandFrequency(freqHz));
    for (size_t i = 0; i < Linked(band).size(); ++i) bands_[size_t(band) + i].freqHz = hz;
}

void EqEditorBands::ApplyMenuType(int band, int type) {
    if (!Contains(band) || type < 0 || type >= kUserFilterCodes) return;
    if (!IsCompositeMaster(band)) return SetBandType(band, type);
    SetCompositeCodes(band, CompositeCodesForType(type));
}

void EqEditorBands::ApplyCrossoverFamily(int band, int family) {
    // The master's old code picks the variant, so it is read before SetCompositeCodes overwrites
    // it.
    if (IsCompositeMaster(band)) SetCompositeCodes(band, CrossoverCodesFor(family, Band(band).code));
}

void EqEditorBands::SetCompositeCodes(int band, const CrossoverCodes& codes) {
    // SetBandType zeroes the gain for shape codes only, so the master's gain is cleared here for
    // the other codes.
    SetBandGain(band, 0);
    for (int section = 0; section <= kCompositeSections; ++section)
        SetBandType(band + section, codes[size_t(section)]);
}

void EqEditorBands::Store(int band, std::span<const EqBandRecord> values) {
    for (size_t i = 0; i < values.size() && Contains(band + int(i)); ++i)
        bands_[size_t(band) + i] = values[i];
}

int EqEditorBands::DisplayedType(int band) const {
    if (!Contains(band)) return kFilterOff;
    if (!IsCompositeMaster(band)) return Band(band).code;
    const CrossoverShape shape = CompositeShape(band);
    return shape.matched ? shape.type : kFilterOff;
}

CrossoverShape EqEditorBands::CompositeShape(int band) const {
    if (!IsCompositeMaster(band)) return {};
    CrossoverCodes codes{};
    const auto linked = Linked(band);
    for (size_t i = 0; i < codes.size(); ++i) codes[i] = linked[i].code;
    return LookupCrossover(codes);
}

}  // namespace dsptune
