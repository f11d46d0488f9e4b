/*
 * Ties each DSP parameter to its shadow value, its word in the image and the word sent to the
 * processor. The table is built once from compact ranges and the factory record layout, and a
 * sorted index finds rows by module and address. SetParameter converts a value through the shadow
 * into a word, stores it and sends it; ShadowValues::Decode goes the other way, from a whole image
 * to the shadows. WriteDspBlock handles raw words and leaves the shadows alone.
 */
#include "core/state/parameter_table.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "core/dsp/bytes.h"
#include "core/link/senders.h"
#include "core/state/default_image.h"
#include "core/state/session.h"

namespace dsptune {

namespace {

// Rows for addresses first..last of one module, all of one type. The music pitch row (module 4
// address 21) is written with WriteDspBlock only: it has no image location and no shadow.
struct RowRange {
    uint8_t module;
    uint8_t first, last;
    uint8_t type;
    // False forces wordOffset to -1, which also denies the row a shadow.
    bool located = true;
};

// The order here becomes the row order, and so the position of each shadow in ShadowValues. {1, 4,
// 7, 1} stands for four rows of type 1, addresses 4 to 7 of module 1.
std::vector<RowRange> RowRanges() {
    std::vector<RowRange> ranges{
        {1, 4, 7, 1},   {1, 8, 11, 5},  {1, 12, 12, 3}, {1, 13, 17, 1}, {1, 33, 33, 3},
        {1, 34, 37, 1}, {1, 38, 38, 0}, {1, 39, 39, 4}, {1, 40, 40, 3}, {1, 41, 42, 0},
        {1, 43, 43, 3}, {1, 44, 44, 0}, {1, 60, 60, 3}, {1, 61, 64, 1}, {1, 65, 65, 0},
        {1, 66, 66, 4}, {1, 67, 67, 3}, {1, 68, 69, 0}, {1, 70, 70, 3}, {1, 71, 71, 0},

        {2, 7, 8, 3},   {2, 9, 9, 1},   {2, 10, 11, 4}, {2, 12, 13, 1}, {2, 21, 22, 3},
        {2, 23, 23, 1}, {2, 24, 25, 4}, {2, 26, 29, 1},

        {3, 7, 7, 3},   {3, 8, 8, 1},   {3, 9, 9, 4},   {3, 10, 11, 1}, {3, 19, 19, 3},
        {3, 20, 20, 1}, {3, 21, 21, 4}, {3, 22, 25, 1},

        {4, 11, 11, 3}, {4, 12, 13, 1}, {4, 14, 14, 0}, {4, 15, 15, 3}, {4, 21, 21, 0, false},
        {4, 22, 22, 5}, {4, 23, 23, 3}, {4, 24, 37, 1}, {4, 39, 39, 4}, {4, 40, 40, 1},
    };
    // Modules 5 to 12 share one layout.
    for (uint8_t m = 5; m <= 12; ++m) {
        ranges.insert(ranges.end(), {{m, 15, 16, 3},
                                     {m, 17, 17, 0},
                                     {m, 18, 18, 4},
                                     {m, 19, 19, 3},
                                     {m, 20, 26, 1},
                                     {m, 27, 27, 0},
                                     {m, 28, 28, 3},
                                     {m, 29, 29, 0}});
    }
    ranges.insert(ranges.end(), {
                                    {13, 5, 5, 3},
                                    {13, 6, 9, 1},
                                    {13, 10, 10, 0},
                                    {13, 11, 11, 3},
                                    {13, 12, 12, 1},
                                    {14, 0, 5, 2},
                                    {14, 6, 9, 1},
                                    {14, 10, 11, 3},
                                });
    return ranges;
}

// Word offsets come from the factory record layout, which every image shares.
std::vector<ParameterRow> BuildRows() {
    // The first record of each module and address, as FindDspRecord would find it.
    std::unordered_map<int, const DspRecordRef*> records;
    // try_emplace keeps the first record of a key and ignores later ones. The key is module * 256
    // + address, so module 4 address 23 gives 1047 and no two pairs collide.
    for (const DspRecordRef& record : DefaultRecordLayout())
        records.try_emplace(record.module << 8 | record.address, &record);
    std::vector<ParameterRow> rows;
    for (const RowRange& range : RowRanges()) {
        for (int address = range.first; address <= range.last; ++address) {
            const auto record = records.find(range.module << 8 | address);
            // A row whose record is absent from the layout also gets -1: it stays in the table,
            // but has no shadow and nothing of it is stored in the image.
            const int offset =
                range.located && record != records.end() ? int(record->second->wordOffset()) : -1;
            rows.push_back({range.module, uint8_t(address), range.type, offset});
        }
    }
    return rows;
}

// Built on the first call and never changed, so pointers and references to rows stay valid for the
// rest of the run.
const std::vector<ParameterRow>& Rows() {
    static const std::vector<ParameterRow> rows = BuildRows();
    return rows;
}

// Each (module, address) key with the first row that holds it, sorted by key: lookups are a binary
// search, not a walk of the table.
const std::vector<std::pair<int, const ParameterRow*>>& RowIndexByKey() {
    static const auto index = [] {
        std::vector<std::pair<int, const ParameterRow*>> keys;
        for (const ParameterRow& row : Rows()) keys.emplace_back(row.module << 8 | row.address, &row);
        // The stable sort keeps equal keys in table order, so unique below retains the first row
        // of each.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        keys.erase(std::unique(keys.begin(), keys.end(),
                               [](const auto& a, const auto& b) { return a.first == b.first; }),
                   keys.end());
        return keys;
    }();
    return index;
}

// Type 0 has no encoding and therefore no shadow, even where the row has an image location. A true
// result also guarantees that wordOffset can be used as an index.
bool HasShadow(const ParameterRow& row) {
    return row.type >= 1 && row.type <= 5 && row.wordOffset >= 0;
}

// Works by pointer distance, so row must be a reference into Rows(), never a copy.
size_t RowIndex(const ParameterRow& row) {
    return size_t(&row - Rows().data());
}

// Truncation toward zero that stays defined for words that are not numbers or out of range.
int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    constexpr double kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
    // Converting an out-of-range double to int is undefined, so the clamp has to come first.
    return int(std::clamp(value, kMin, kMax));
}

int RoundToInt(double value) {
    return TruncToInt(std::round(value));
}

// Types 2 and 4 hold floats, the others integers.
double ShadowValue(uint8_t type, double value) {
    return type == 2 || type == 4 ? double(float(value)) : double(TruncToInt(value));
}

}  // namespace

std::span<const ParameterRow> ParameterTable() {
    return Rows();
}

// Returns a pointer into the shared table, or nullptr for an unknown pair, which callers must
// check.
const ParameterRow* FindParameter(uint8_t module, uint8_t address) {
    const int key = module << 8 | address;
    const auto& index = RowIndexByKey();
    const auto found = std::lower_bound(index.begin(), index.end(), key,
                                        [](const auto& entry, int k) { return entry.first < k; });
    return found != index.end() && found->first == key ? found->second : nullptr;
}

// Callers pass a shadow, but each case still narrows its input, so a raw value gives a defined
// word too.
uint32_t EncodeParameterWord(uint8_t type, double shadow) {
    switch (type) {
        case 1: {
            const int percent = TruncToInt(shadow);
            // Zero skips the offset below, so 0 percent is sent as an exact zero word.
            if (percent == 0) return 0;
            // The small offset keeps the word above the percentage so that it reads back whole.
            const float gain = float(percent) / 100.0f;
            return FloatBits(float(double(gain) + 0.0000001));
        }
        case 2:
            return FloatBits(float(shadow));
        case 3:
            // Only the low byte survives: 300 becomes 44.
            return uint32_t(TruncToInt(shadow)) & 0xFF;
        case 4: {
            // Adding 0.5 makes the truncating conversion round to nearest: 10 gives 480.5 and so
            // 480, which decodes to 10 again. Values between steps of 1/48 do not read back
            // exactly.
            const double samples = double(float(shadow)) * 48000 / 1000 + 0.5;
            constexpr double kMax = std::numeric_limits<uint32_t>::max();
            // Negative values end as 0 and NaN is caught before the conversion, which would be
            // undefined for either extreme.
            return std::isnan(samples) ? 0 : uint32_t(std::clamp(samples, 0.0, kMax));
        }
        case 5:
            // Whole steps of 1/10000: a shadow of 7 becomes the single nearest 0.0007.
            return FloatBits(float(TruncToInt(shadow)) / 10000.0f);
        default:
            return 0;
    }
}

double DecodeParameterWord(uint8_t type, uint32_t word) {
    switch (type) {
        case 1:
            // Truncates, so a word a little under a whole percentage reads as the one below; the
            // encoder's offset guards against that.
            return TruncToInt(BitsFloat(word) * 100.0f);
        case 2:
            return BitsFloat(word);
        case 3:
            return word & 0xFF;
        case 4:
            return float(double(word) * 1000 / 48000);
        case 5:
            // The word is the nearest single to shadow / 10000, often just below it (0.0007 for 7).
            return RoundToInt(double(BitsFloat(word)) * 10000);
        default:
            return 0;
    }
}

// One zeroed slot per row, including rows without a shadow, so that a row's index serves both
// tables.
ShadowValues::ShadowValues() : values_(Rows().size()) {}

double ShadowValues::Get(uint8_t module, uint8_t address) const {
    const ParameterRow* row = FindParameter(module, address);
    // A result of 0 can mean a stored zero, an unknown pair or a row without a shadow.
    return row && HasShadow(*row) ? values_[RowIndex(*row)] : 0;
}

void ShadowValues::Set(uint8_t module, uint8_t address, double value) {
    const ParameterRow* row = FindParameter(module, address);
    // The value is normalised before it is stored: 12.7 becomes 12 for type 1 but stays a float
    // for type 2.
    if (row && HasShadow(*row)) values_[RowIndex(*row)] = ShadowValue(row->type, value);
}

void ShadowValues::Decode(const Image& image) {
    // Overwrites every shadow that has a word, so earlier Set values not reflected in image are
    // lost.
    for (const ParameterRow& row : Rows())
        if (HasShadow(row))
            values_[RowIndex(row)] = DecodeParameterWord(row.type, GetU32(&image[size_t(row.wordOffset)]));
}

void SetParameter(Session& session, uint8_t module, uint8_t address, double value) {
    const ParameterRow* row = FindParameter(module, address);
    if (!row || !HasShadow(*row)) return;
    session.shadows.Set(module, address, value);
    // Encodes the shadow as read back, not the raw argument, so shadow, image and processor get
    // the same value: 12.7 for a type 1 row is sent as 12 percent.
    const uint32_t word = EncodeParameterWord(row->type, session.shadows.Get(module, address));
    PutU32(&session.device.image[size_t(row->wordOffset)], word);
    WriteDspWords(session.transport(), module, address, &word, 1);
}

void WriteDspBlock(Session& session, uint8_t module, uint8_t address, const uint32_t* words, size_t count) {
    const ParameterRow* row = FindParameter(module, address);
    // Type 0 rows are stored here as well, since only an image location is needed.
    if (row && row->wordOffset >= 0) {
        Image& image = session.device.image;
        // Words that would pass the end of the image are sent but not stored.
        const size_t fit = std::min(count, (image.size() - size_t(row->wordOffset)) / 4);
        for (size_t i = 0; i < fit; ++i) PutU32(&image[size_t(row->wordOffset) + 4 * i], words[i]);
    }
    // Sends all count words, including for pairs that are not in the table.
    WriteDspWords(session.transport(), module, address, words, count);
}

}  // namespace dsptune
