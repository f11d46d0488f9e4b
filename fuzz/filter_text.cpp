// A filter text (the input after its first byte, which picks the EQ set) read against the set's factory
// bands. An accepted text yields at most the set's bands, each inside the band limits, and the set it
// gives exports as a text that reads back as the same band records; a refused one names a line of the
// text.
#include <algorithm>
#include <string_view>

#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/dsp/response.h"
#include "core/eq/filter_text.h"
#include "core/state/session.h"
#include "fuzz/fuzz_support.h"

namespace {

using namespace dsptune;

std::vector<BandRecordBytes> Encoded(std::span<const EqBandRecord> bands) {
    std::vector<BandRecordBytes> records;
    for (const EqBandRecord& band : bands) records.push_back(encode_band_record(band));
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const Session factory;
    const int set = data[0] % kEqSetCount;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::vector<EqBandRecord> current = ReadSetRecords(factory.device.eqBlock, set);
    const auto import = ParseFilterText(text, set, current);
    if (!import) {
        const FilterTextNote& why = import.failure();
        FUZZ_CHECK(why.set == set);
        FUZZ_CHECK(why.line >= 0 &&
                   size_t(why.line) <= size_t(std::count(text.begin(), text.end(), '\n')) + 1);
        return 0;
    }
    FUZZ_CHECK(import->set == set && !import->bands.empty());
    FUZZ_CHECK(import->bands.size() <= size_t(FilterTextBandCount(set)));
    for (const EqBandRecord& band : import->bands)
        FUZZ_CHECK(band.code == kFilterOff || (band.freqHz >= 20 && band.freqHz <= 20000));

    // The whole set after the import: the imported bands, then the ones the text did not reach.
    std::vector<EqBandRecord> after = current;
    std::copy(import->bands.begin(), import->bands.end(), after.begin());
    const auto exported = FormatFilterText(set, after);
    if (!exported) return 0;  // a band of a type the text cannot name
    const auto again = ParseFilterText(*exported, set, after);
    FUZZ_CHECK(bool(again));
    const size_t count = again->bands.size();
    FUZZ_CHECK(count == size_t(FilterTextBandCount(set)));
    FUZZ_CHECK(Encoded(again->bands) == Encoded(std::span(after).first(count)));
    return 0;
}
