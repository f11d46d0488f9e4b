#pragma once
// Filter-settings text, one filter per line, as room-measurement programs export it and parametric-EQ
// hosts read it:
//
//   Preamp: -3.5 dB
//   Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41
//   Filter 2: ON LSC Fc 80 Hz Gain 4.0 dB Q 0.71
//   Filter 3: OFF None
//
// The n-th filter line goes to band n - 1 of an EQ set; bands after the last line stay as they are.
// Other lines (headers, comments, blank lines) are skipped; a Preamp line is skipped with a warning.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/dsp/band_record.h"
#include "core/dsp/expected.h"

namespace dsptune {

class Session;

// A warning about one line of an import, or why an import or an export failed.
struct FilterTextNote {
    enum class Kind {
        // Warnings: the import goes on.
        kFrequencyClamped,  // value Hz brought to limit Hz
        kGainClamped,       // value dB brought to limit dB
        kQClamped,          // Q value brought to limit
        kPreampIgnored,     // value dB: the EQ sets have no preamp
        // Failures: nothing is changed.
        kUnknownType,     // word: a filter type the text format does not define
        kTypeNotHeld,     // word: a defined type no band of the set can take (a notch)
        kMissingValue,    // word: the field ("Fc", "Gain", "Q") the filter type needs
        kBadValue,        // word: where a number or a field name was expected
        kTooManyFilters,  // the set holds only limit filters; line is the first one too many
        kNoFilters,       // the text holds no filter line
        kNotExpressible,  // export: band `line` - 1 has code `value`, which the text format cannot name
    };
    Kind kind;
    int line = 0;  // 1-based; 0 when the note is about the whole text
    std::string word;
    double value = 0;
    double limit = 0;
    int set = 0;
};

// The new records of bands 0..bands.size()-1 of a set, with the warnings met on the way.
struct EqImport {
    int set = 0;
    std::vector<EqBandRecord> bands;
    std::vector<FilterTextNote> warnings;
};

// How many bands of a set a filter text addresses: the bands the EQ panel lets the user pick, except a
// channel EQ's composite crossover band (band 9), which belongs to the crossover controls.
int FilterTextBandCount(int set);

// Reads a filter text for a set whose bands are now `current` (at least FilterTextBandCount(set)
// records). Frequencies are clamped to 20..20000 Hz and gains to the band limits, each with a warning.
// An OFF or None line gives a flat band: PEQ at 0 dB with the band's own frequency and Q, or the band
// unchanged when it is off already.
Expected<EqImport, FilterTextNote> ParseFilterText(std::string_view text, int set,
                                                   std::span<const EqBandRecord> current);

// Commits the imported bands with send_band, band by band.
void CommitEqImport(Session& session, const EqImport& import);

// The first FilterTextBandCount(set) bands as filter text; off bands as "OFF". Reading the text back
// into the same set gives the same band records.
Expected<std::string, FilterTextNote> FormatFilterText(int set, std::span<const EqBandRecord> bands);

}  // namespace dsptune
