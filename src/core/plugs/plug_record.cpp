/*
 * Converts a plug's record bytes to its kind and name and back, and the name between UTF-16 and
 * UTF-8. The name lies from byte 4 on as UTF-16 units, low byte first, and ends at a zero unit or
 * at the end of the record. Bytes 1 to 3 are written as zero and not read. The text converters
 * report no errors: a sequence they reject becomes U+FFFD and the conversion goes on.
 */
#include "core/plugs/plug_record.h"

namespace dsptune {
namespace {

constexpr size_t kKindByte = 0;
constexpr size_t kNameOffset = 4;
constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // Shifts bind tighter than the bitwise or. U+20AC becomes E2 82 AC.
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // The remaining 20 bits are split into two halves of 10. U+1F600 leaves 0xF600, which
        // gives D83D and DE00.
        c -= 0x10000;
        out += char16_t(0xD800 | c >> 10);
        out += char16_t(0xDC00 | (c & 0x3FF));
    }
}

}  // namespace

PlugRecordBytes EncodePlugRecord(const PlugRecord& record) {
    PlugRecordBytes bytes{};
    bytes[kKindByte] = record.kind;
    // A longer name is cut to the record's room; after a shorter one the zeroed bytes serve as its
    // end.
    size_t units = std::min(record.name.size(), kPlugNameUnits);
    // A surrogate pair is kept whole or not at all.
    if (units > 0 && units < record.name.size() && IsHighSurrogate(record.name[units - 1])) --units;
    for (size_t i = 0; i < units; ++i) {
        bytes[kNameOffset + 2 * i] = uint8_t(record.name[i] & 0xFF);
        bytes[kNameOffset + 2 * i + 1] = uint8_t(record.name[i] >> 8);
    }
    return bytes;
}

PlugRecord DecodePlugRecord(const PlugRecordBytes& bytes) {
    PlugRecord record;
    record.kind = bytes[kKindByte];
    // Testing i + 1 keeps the high byte inside the record as well.
    for (size_t i = kNameOffset; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = char16_t(bytes[i] | bytes[i + 1] << 8);
        if (unit == 0) break;
        record.name += unit;
    }
    return record;
}

PlugRecord MirroredPlugRecord(const PlugState& plugs, int node) {
    return DecodePlugRecord(plugs.memory.Record(node));
}

std::u16string Utf16FromUtf8(const std::string& text) {
    std::u16string out;
    for (size_t i = 0; i < text.size();) {
        const uint8_t lead = uint8_t(text[i]);
        size_t extra = 0;
        char32_t c = lead;
        if (lead >= 0xF0 && lead < 0xF8) {
            extra = 3, c = lead & 0x07;
        } else if (lead >= 0xE0) {
            extra = 2, c = lead & 0x0F;
        } else if (lead >= 0xC0) {
            extra = 1, c = lead & 0x1F;
        }
        // Refuses a continuation byte in lead position (0x80 to 0xBF) and leads from 0xF8 up. The
        // latter went through the 0xE0 branch above, but its result is not used.
        bool valid = lead < 0x80 || (lead >= 0xC0 && lead < 0xF8);
        for (size_t k = 1; valid && k <= extra; ++k) {
            // The length test comes first, so a sequence cut off by the end of the text is refused
            // without reading past it.
            valid = i + k < text.size() && (uint8_t(text[i + k]) & 0xC0) == 0x80;
            if (valid) c = c << 6 | (uint8_t(text[i + k]) & 0x3F);
        }
        if (!valid || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            AppendUtf16(out, kReplacement);
            // Only the lead byte is skipped, so valid text after a broken sequence survives: E2 41
            // gives U+FFFD and then "A". A cut-off E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        AppendUtf16(out, c);
        i += extra + 1;
    }
    return out;
}

std::string Utf8FromUtf16(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // The reverse of AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra step of i passes over the second unit.
            AppendUtf8(out, 0x10000 + (char32_t(unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            // A surrogate without its partner is replaced alone; the unit after it is then read on
            // its own.
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace dsptune
