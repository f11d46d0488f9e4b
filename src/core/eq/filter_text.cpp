/*
 * Converts between filter-settings text and EQ band records. ParseFilterText cuts the text into
 * lines, FilterLineRest picks out the filter lines, and ReadFilter turns each into a record,
 * starting from the band it will replace. Parsing has no access to the session, so a failure on a
 * late line leaves every band as it was; only CommitEqImport sends, once the whole text has been
 * accepted. FormatFilterText goes the other way and writes words that the parser knows.
 */
#include "core/eq/filter_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "core/dsp/band_rules.h"
#include "core/dsp/eq_sets.h"
#include "core/dsp/filter_code.h"
#include "core/eq/eq_send.h"

namespace dsptune {

namespace {

using Kind = FilterTextNote::Kind;

// The Q of a shelf or pass filter whose line gives none: the second-order Butterworth value.
constexpr double kButterworthQ = 0.707;

// needsGain decides both whether a missing gain is an error and whether a given one is used.
// needsQ only makes Q compulsory: a Q on an LS or LP line is still taken.
struct TypeWord {
    const char* word;
    int code;
    bool needsGain;
    bool needsQ;
};

// The types of the text format and the codes they become; code -1: no band can take it.
constexpr TypeWord kTypes[] = {
    {"PK", kFilterPeq, true, true},         {"LS", kFilterLowShelf, true, false},
    {"LSC", kFilterLowShelf, true, false},  {"HS", kFilterHighShelf, true, false},
    {"HSC", kFilterHighShelf, true, false}, {"LP", kFilterLowPass, false, false},
    {"LPQ", kFilterLowPass, false, true},   {"HP", kFilterHighPass, false, false},
    {"HPQ", kFilterHighPass, false, true},  {"NO", -1, false, false},
};

// Compares without regard to case. The size test must come first, since std::equal reads b for the
// whole length of a. The casts are needed because std::toupper is undefined for negative char
// values.
bool SameWord(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// Tests a prefix, not a whole word: "Filters: x" passes for "Filter", and FilterLineRest then
// turns it down at the "s", where it expects the colon.
bool StartsWithWord(std::string_view text, std::string_view word) {
    return text.size() >= word.size() && SameWord(text.substr(0, word.size()), word);
}

// Carriage returns count as blanks, so text with CRLF line ends reads the same as text with LF.
std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The words are views into text and are valid only as long as its characters are.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        // Trailing blanks bring the loop here with start at the end of the text; the test keeps an
        // empty word out.
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Accepts a word only if all of it is a finite number. The plus sign is removed by hand because
// std::from_chars does not take one. "3dB" and "1,5" fail because parsing stops before the end of
// the word, and "inf" and "nan" fail the isfinite test.
std::optional<double> Number(std::string_view word) {
    if (!word.empty() && word.front() == '+') word.remove_prefix(1);
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "Filter 12: rest" or "Filter: rest": the rest; none for any other line ("Filter Settings file").
std::optional<std::string_view> FilterLineRest(std::string_view line) {
    if (!StartsWithWord(line, "Filter")) return std::nullopt;
    // Skips the six letters of "Filter", then blanks, digits and blanks again. For "Filter 12: ON
    // PK" that leaves ": ON PK", and " ON PK" is returned.
    std::string_view rest = line.substr(6);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    while (!rest.empty() && std::isdigit(static_cast<unsigned char>(rest.front()))) rest.remove_prefix(1);
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
    if (rest.empty() || rest.front() != ':') return std::nullopt;
    return rest.substr(1);
}

FilterTextNote Note(Kind kind, int line, std::string_view word = {}, double value = 0, double limit = 0) {
    return {kind, line, std::string(word), value, limit};
}

// The values a filter line gives: Fc, Gain and Q, each optional.
struct LineFields {
    // An empty optional tells a field that was not given from one given as 0.
    std::optional<double> fc, gain, q;
};

// Reads "Fc N [Hz]", "Gain N [dB]" and "Q N" in any order.
Expected<LineFields, FilterTextNote> ReadFields(std::span<const std::string_view> words, int line) {
    LineFields fields;
    for (size_t i = 0; i < words.size(); ++i) {
        // Points at the field the word names, so one piece of code reads all three. A field given
        // twice keeps its last value.
        std::optional<double>* field = SameWord(words[i], "Fc")     ? &fields.fc
                                       : SameWord(words[i], "Gain") ? &fields.gain
                                       : SameWord(words[i], "Q")    ? &fields.q
                                                                    : nullptr;
        if (!field) return Note(Kind::kBadValue, line, words[i]);
        if (i + 1 >= words.size()) return Note(Kind::kMissingValue, line, words[i]);
        *field = Number(words[++i]);
        // The index has already moved on, so the note names the value: "Fc Gain 3" reports "Gain",
        // read as the number for Fc.
        if (!*field) return Note(Kind::kBadValue, line, words[i]);
        const char* unit = field == &fields.fc ? "Hz" : field == &fields.gain ? "dB" : nullptr;
        // The unit is optional and skipped only after its own field. In "Q 1 dB" the "dB" is taken
        // as a field name and fails.
        if (unit && i + 1 < words.size() && SameWord(words[i + 1], unit)) ++i;
    }
    return fields;
}

// A value brought into low..high, with a warning when it moved.
double Clamped(double value, double low, double high, Kind kind, int line,
               std::vector<FilterTextNote>& warnings) {
    // The note carries both numbers: with a range of 20 to 20000, 25000 gives value 25000 and
    // limit 20000.
    const double clamped = std::clamp(value, low, high);
    if (clamped != value) warnings.push_back(Note(kind, line, {}, value, clamped));
    return clamped;
}

// The flat band an OFF or None line gives.
EqBandRecord FlatBand(const EqBandRecord& current) {
    if (current.code == kFilterOff) return current;
    // Only gain and code change: a low shelf at 80 Hz, +4 dB, Q 0.71 becomes a PEQ at 80 Hz, 0 dB,
    // Q 0.71.
    return {0.0f, current.freqHz, current.q, kFilterPeq};
}

// One filter line (after "Filter N:") applied to the band it goes to.
Expected<EqBandRecord, FilterTextNote> ReadFilter(std::string_view rest, int line,
                                                  const EqBandRecord& current,
                                                  std::vector<FilterTextNote>& warnings) {
    std::vector<std::string_view> words = Words(rest);
    std::span<const std::string_view> left(words);
    // OFF ends the reading here, so whatever follows it on the line is not checked.
    if (!left.empty() && SameWord(left.front(), "OFF")) return FlatBand(current);
    // ON may be left out; "PK Fc 100 ..." reads the same as "ON PK Fc 100 ...".
    if (!left.empty() && SameWord(left.front(), "ON")) left = left.subspan(1);
    if (left.empty()) return Note(Kind::kMissingValue, line, "type");
    if (SameWord(left.front(), "None")) return FlatBand(current);

    const auto type = std::find_if(std::begin(kTypes), std::end(kTypes),
                                   [&](const TypeWord& t) { return SameWord(left.front(), t.word); });
    if (type == std::end(kTypes)) return Note(Kind::kUnknownType, line, left.front());
    if (type->code < 0) return Note(Kind::kTypeNotHeld, line, left.front());

    const auto fields = ReadFields(left.subspan(1), line);
    if (!fields) return fields.failure();
    if (!fields->fc) return Note(Kind::kMissingValue, line, "Fc");
    if (type->needsGain && !fields->gain) return Note(Kind::kMissingValue, line, "Gain");
    if (type->needsQ && !fields->q) return Note(Kind::kMissingValue, line, "Q");

    EqBandRecord band;
    band.code = uint8_t(type->code);
    // Rounded because send_band takes whole hertz and CommitEqImport truncates: 99.6 becomes 100
    // here, where truncation alone would give 99. Rounding gives no warning, only clamping does.
    band.freqHz = float(std::round(
        Clamped(*fields->fc, kBandFreqMin, kBandFreqMax, Kind::kFrequencyClamped, line, warnings)));
    // A gain on a pass filter line is parsed, so it must be a valid number, but it is then dropped
    // in favour of 0 dB.
    band.gainDb =
        type->needsGain
            ? float(Clamped(*fields->gain, kBandGainMin, kBandGainMax, Kind::kGainClamped, line, warnings))
            : 0.0f;
    // The Q range of the code, as the editors keep it.
    const double qLow = ClampSetQ(band.code, 0), qHigh = ClampSetQ(band.code, HUGE_VAL);
    // The default Q passes through the same limits, so a line without a Q can also give a Q
    // warning if the code's range excludes 0.707.
    band.q = float(Clamped(fields->q.value_or(kButterworthQ), qLow, qHigh, Kind::kQClamped, line, warnings));
    return band;
}

}  // namespace

int FilterTextBandCount(int set) {
    // With 0 for an unknown set, ParseFilterText has no room for any band and fails at the first
    // filter line, before reading current.
    if (!IsEqSet(set)) return 0;
    return IsChannelSet(set) ? kCompositeMaster : kEqSets[size_t(set)].hitBands;
}

Expected<EqImport, FilterTextNote> ParseFilterText(std::string_view text, int set,
                                                   std::span<const EqBandRecord> current) {
    // Also bounded by current.size(), because current is indexed by the number of bands read so
    // far.
    const size_t capacity = size_t(std::min<int>(FilterTextBandCount(set), int(current.size())));
    EqImport import;
    import.set = set;
    int line = 0;
    while (!text.empty()) {
        // The last line may have no newline; find then gives npos, and the smaller value is the
        // text's size. The same bound on the next removal keeps it from going past the end.
        const size_t end = std::min(text.find('\n'), text.size());
        const std::string_view row = Trim(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
        // Skipped lines are counted too, so the number in a note is the line's place in the text.
        ++line;
        if (StartsWithWord(row, "Preamp:")) {
            const std::vector<std::string_view> words = Words(row.substr(7));
            const auto gain = words.empty() ? std::nullopt : Number(words.front());
            // A Preamp line must hold a number even though its value is not applied; otherwise the
            // whole import fails.
            if (!gain) return Note(Kind::kBadValue, line, words.empty() ? row : words.front());
            import.warnings.push_back(Note(Kind::kPreampIgnored, line, {}, *gain));
            continue;
        }
        const auto rest = FilterLineRest(row);
        if (!rest) continue;
        // Tested before the line is read, so one filter line too many fails even if it says OFF.
        // The band is the count of filter lines so far, not the number in the line: a first line
        // "Filter 7:" goes to band 0.
        if (import.bands.size() == capacity)
            return FilterTextNote{Kind::kTooManyFilters, line, {}, 0, double(capacity), set};
        const auto band = ReadFilter(*rest, line, current[import.bands.size()], import.warnings);
        if (!band) {
            // ReadFilter does not know the set, so it is filled in here; the warnings get theirs
            // after the loop.
            FilterTextNote failure = band.failure();
            failure.set = set;
            return failure;
        }
        import.bands.push_back(*band);
    }
    if (import.bands.empty()) return FilterTextNote{Kind::kNoFilters, 0, {}, 0, 0, set};
    for (FilterTextNote& note : import.warnings) note.set = set;
    return import;
}

void CommitEqImport(Session& session, const EqImport& import) {
    for (size_t b = 0; b < import.bands.size(); ++b) {
        const EqBandRecord& band = import.bands[b];
        // Frequencies read from filter lines are already whole, so the truncation loses nothing of
        // them.
        send_band(session, import.set, int(b), band.code, int(band.freqHz), band.gainDb, band.q);
    }
}

Expected<std::string, FilterTextNote> FormatFilterText(int set, std::span<const EqBandRecord> bands) {
    std::string text;
    const size_t count = std::min<size_t>(size_t(FilterTextBandCount(set)), bands.size());
    for (size_t b = 0; b < count; ++b) {
        const EqBandRecord& band = bands[b];
        char row[128];
        const int n = int(b) + 1;
        const int hz = int(band.freqHz);
        switch (band.code) {
            case kFilterOff:
                std::snprintf(row, sizeof row, "Filter %d: OFF\n", n);
                break;
            case kFilterPeq:
            case kFilterLowShelf:
            case kFilterHighShelf:
                // Q is written for shelves too, though the parser does not demand it; without it a
                // shelf would come back with the default 0.707.
                std::snprintf(row, sizeof row, "Filter %d: ON %s Fc %d Hz Gain %.1f dB Q %.3f\n", n,
                              band.code == kFilterPeq        ? "PK"
                              : band.code == kFilterLowShelf ? "LS"
                                                             : "HS",
                              hz, double(band.gainDb), double(band.q));
                break;
            case kFilterLowPass:
            case kFilterHighPass:
                // LPQ and HPQ rather than LP and HP, since these are the types that require a Q
                // when read.
                std::snprintf(row, sizeof row, "Filter %d: ON %s Fc %d Hz Q %.3f\n", n,
                              band.code == kFilterLowPass ? "LPQ" : "HPQ", hz, double(band.q));
                break;
            default:
                // One band without a name in the format fails the whole export; the rows built so
                // far are dropped.
                return FilterTextNote{Kind::kNotExpressible, n, {}, double(band.code), 0, set};
        }
        text += row;
    }
    return text;
}

}  // namespace dsptune
