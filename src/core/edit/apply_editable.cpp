/*
 * Moves a session to a target editable state by sending the differences to the device and then
 * adopting the target. ApplyEditable works in a fixed order: EQ-block fields, bands, then DSP
 * records. The records are compared again after the first two steps, since those writers may
 * already have changed some of them. The session's own copies are replaced at the end, once the
 * writes have been issued.
 */
#include "core/edit/apply_editable.h"

#include <algorithm>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/bytes.h"
#include "core/dsp/eq_sets.h"
#include "core/eq/eq_send.h"
#include "core/link/opcodes.h"
#include "core/link/senders.h"
#include "core/output/features.h"
#include "core/output/room.h"
#include "core/state/session.h"

namespace dsptune {
namespace {

void WriteField(Session& session, const EditableState& target, EqBlockField field) {
    auto& block = session.device.eqBlock;
    if (field == EqBlockField::kMicBassLevel) {
        WriteMicBassLevel(session, GetFloat(&target.eqBlock[kMicBassLevelOffset]));
    } else if (field == EqBlockField::kLocate) {
        LocateSpeaker(session, target.eqBlock[kLocateByteOffset]);
    }
    // A field the writers above do not reach byte for byte (a locate byte beyond the speakers, the
    // level's spare bytes) goes out as the target holds it.
    const EqBlockRange range = RangeOf(field);
    const auto first = target.eqBlock.begin() + ptrdiff_t(range.offset);
    // Stops here when the session block already holds the target bytes, so a field that its writer
    // settled is not sent a second time.
    if (std::equal(first, first + ptrdiff_t(range.size), block.begin() + ptrdiff_t(range.offset))) return;
    std::copy_n(first, range.size, block.begin() + ptrdiff_t(range.offset));
    // The block offset travels as high byte and low byte, 0x0123 as 0x01 and 0x23, and the size
    // has to fit in one byte.
    WriteBlock(session.transport(), op::kEqBlockWrite, uint8_t(range.offset >> 8), uint8_t(range.offset),
               uint8_t(range.size), &block[range.offset]);
}

void WriteBand(Session& session, const EditableState& target, const BandRef& ref) {
    const int offset = eq_record_offset(ref.set, ref.band);
    // The fixed-size span needs the whole record to lie inside the target's EQ block.
    const EqBandRecord band = decode_band_record(
        std::span<const uint8_t, kBandRecordSize>(&target.eqBlock[size_t(offset)], kBandRecordSize));
    send_band(session, ref.set, ref.band, band.code, int(band.freqHz), band.gainDb, band.q);
}

void WriteRecord(Session& session, const EditableState& target, const DspRecordRef& record) {
    Image& image = session.device.image;
    // The session image is updated first because the words sent below are read back from it.
    std::copy(target.image.begin() + ptrdiff_t(record.offset), target.image.begin() + ptrdiff_t(record.end()),
              image.begin() + ptrdiff_t(record.offset));
    std::vector<uint32_t> words(record.count);
    for (size_t i = 0; i < words.size(); ++i) words[i] = GetU32(&image[record.wordOffset() + 4 * i]);
    WriteDspWords(session.transport(), record.module, record.address, words.data(), words.size());
}

}  // namespace

EditDifference ApplyEditable(Session& session, const EditableState& target) {
    // Taken before any write and returned unchanged, so the caller sees everything that differed,
    // including records that a field writer settles along the way.
    EditDifference difference = Differences(CaptureEditable(session), target);
    for (EqBlockField field : difference.fields) WriteField(session, target, field);
    for (const BandRef& band : difference.bands) WriteBand(session, target, band);
    // The field writers may have brought records to the target already (the microphone bass words).
    const EditDifference records = Differences(CaptureEditable(session), target);
    for (const DspRecordRef& record : records.records) WriteRecord(session, target, record);
    // These copies must follow the second comparison: adopting the target image earlier would hide
    // the records still to be sent. They also bring over state that the writers above leave alone,
    // such as the shadows and the working values.
    session.device.image = target.image;
    session.device.eqBlock = target.eqBlock;
    session.shadows = target.shadows;
    session.working = target.working;
    return difference;
}

}  // namespace dsptune
