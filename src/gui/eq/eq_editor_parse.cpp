/*
 * Turns typed text into numbers without reporting an error: text that cannot be read gives 0,
 * which the frequency reader then raises to its lower limit.
 */
#include "gui/eq/eq_editor_parse.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace dsptune {

double ParseLeadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    // from_chars takes only a minus sign.
    if (begin != end && *begin == '+') {
        ++begin;
        // Once the plus is skipped, "+-5" would read as -5; a double sign gives 0 instead.
        if (begin != end && *begin == '-') return 0.0;
    }
    double value = 0;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

double ParseFrequencyEntry(const QString& text) {
    const double hz = ParseLeadingNumber(text);
    return hz < 20 ? 20.0 : std::min(hz, 20000.0);
}

}  // namespace dsptune
