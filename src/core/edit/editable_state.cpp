/*
 * Compares and merges the four parts of an edit state: image, EQ block, shadow values and working
 * values. Differences looks at bytes only, cutting the EQ block into the ranges of RangeOf plus
 * the band records, and the image into DSP records. Patched is a three-way merge: what differs
 * between from and to is taken from to, and the rest of base stays.
 */
#include "core/edit/editable_state.h"

#include <algorithm>

#include "core/dsp/band_record.h"
#include "core/dsp/eq_sets.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

// The order here becomes the order of EditDifference::fields, and so the order of sending. A field
// left out of this list would never be reported as different.
constexpr std::array<EqBlockField, 5> kFields{EqBlockField::kRoomLevels, EqBlockField::kRoomGeometry,
                                              EqBlockField::kMicBassLevel, EqBlockField::kLocate,
                                              EqBlockField::kRest};

// The caller keeps offset + size within both spans; this form of std::equal checks no bounds.
bool SameRange(std::span<const uint8_t> a, std::span<const uint8_t> b, size_t offset, size_t size) {
    return std::equal(a.begin() + ptrdiff_t(offset), a.begin() + ptrdiff_t(offset + size),
                      b.begin() + ptrdiff_t(offset));
}

// The test is between from and to, never against base, so a value the step did not touch keeps
// whatever base holds now.
template <class T>
void TakeChanged(T& base, const T& from, const T& to) {
    if (!(from == to)) base = to;
}

// Arrays merge element by element, so a change in one element leaves the others as base has them.
template <class T, size_t N>
void TakeChanged(std::array<T, N>& base, const std::array<T, N>& from, const std::array<T, N>& to) {
    for (size_t i = 0; i < N; ++i) TakeChanged(base[i], from[i], to[i]);
}

WorkingValues PatchedWorking(WorkingValues base, const WorkingValues& from, const WorkingValues& to) {
    TakeChanged(base.compressors, from.compressors, to.compressors);
    TakeChanged(base.musicLevel, from.musicLevel, to.musicLevel);
    TakeChanged(base.micBassLevel, from.micBassLevel, to.micBassLevel);
    TakeChanged(base.previousMicBassLevel, from.previousMicBassLevel, to.previousMicBassLevel);
    TakeChanged(base.wholeChannelDelay, from.wholeChannelDelay, to.wholeChannelDelay);
    TakeChanged(base.room, from.room, to.room);
    TakeChanged(base.micShiftFrequency, from.micShiftFrequency, to.micShiftFrequency);
    return base;
}

}  // namespace

EditableState CaptureEditable(const Session& session) {
    return {session.device.image, session.device.eqBlock, session.shadows, session.working};
}

bool SameBytes(const EditableState& a, const EditableState& b) {
    return a.image == b.image && a.eqBlock == b.eqBlock;
}

EqBlockRange RangeOf(EqBlockField field) {
    switch (field) {
        case EqBlockField::kRoomLevels:
            return {kRoomLevelOffset, kRoomGeometryOffset - kRoomLevelOffset};
        case EqBlockField::kRoomGeometry:
            return {kRoomGeometryOffset, kRoomGeometrySize};
        case EqBlockField::kMicBassLevel:
            return {kMicBassLevelOffset, kLocateByteOffset - kMicBassLevelOffset};
        case EqBlockField::kLocate:
            return {kLocateByteOffset, 1};
        case EqBlockField::kRest:
            break;
    }
    // kRest runs from the byte after the locate byte to the end of the block. Standing after the
    // switch, it also gives every path a return value.
    return {kLocateByteOffset + 1, kEqBlockSize - kLocateByteOffset - 1};
}

EditDifference Differences(const EditableState& from, const EditableState& to) {
    EditDifference difference;
    for (EqBlockField field : kFields) {
        const EqBlockRange range = RangeOf(field);
        if (!SameRange(from.eqBlock, to.eqBlock, range.offset, range.size))
            difference.fields.push_back(field);
    }
    for (int set = 0; set < kEqSetCount; ++set)
        for (int band = 0; band < kEqSets[size_t(set)].slotCount; ++band)
            if (!SameRange(from.eqBlock, to.eqBlock, size_t(eq_record_offset(set, band)), kBandRecordSize))
                difference.bands.push_back({set, band});
    // Record boundaries come from to, the image that will be sent; from is compared at the same
    // offsets, even where its own records would lie differently.
    for (const DspRecordRef& record : WalkDspRecords(to.image))
        if (!SameRange(from.image, to.image, record.offset, record.end() - record.offset))
            difference.records.push_back(record);
    return difference;
}

EditableState Patched(const EditableState& base, const EditableState& from, const EditableState& to) {
    EditableState result = base;
    // With from 10, to 12 and base 40 the byte becomes 12; with from and to both 10 it stays 40.
    for (size_t i = 0; i < result.image.size(); ++i)
        if (from.image[i] != to.image[i]) result.image[i] = to.image[i];
    for (size_t i = 0; i < result.eqBlock.size(); ++i)
        if (from.eqBlock[i] != to.eqBlock[i]) result.eqBlock[i] = to.eqBlock[i];
    for (const ParameterRow& row : ParameterTable()) {
        const double value = to.shadows.Get(row.module, row.address);
        if (from.shadows.Get(row.module, row.address) != value)
            result.shadows.Set(row.module, row.address, value);
    }
    result.working = PatchedWorking(base.working, from.working, to.working);
    return result;
}

}  // namespace dsptune
