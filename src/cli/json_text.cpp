#include "cli/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace dsptune::cli {
namespace {

// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return 1;
    size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + length > text.size() || byte(i + 1) < low || byte(i + 1) > high) return 0;
    for (size_t k = 2; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    return length;
}

// Appends e as a JSON exponent: its sign and at least two digits.
void AppendExponent(std::string& out, int e) {
    out += e < 0 ? '-' : '+';
    const std::string digits = std::to_string(std::abs(e));
    if (digits.size() < 2) out += '0';
    out += digits;
}

// Appends a JSON number from its significant digits (no leading or trailing zeros) and the place of
// its decimal point (the digits before it; -k for 0.<k zeros>digits), written plainly while the point
// falls within 15 digits of the first (".0" after a whole number), otherwise as d.ddde+XX.
void AppendDigits(std::string& out, std::string_view digits, int point) {
    const int length = int(digits.size());
    constexpr int kMinPoint = -4, kMaxPoint = 15;
    if (point >= length && point <= kMaxPoint) {
        out += digits;
        out.append(size_t(point - length), '0');
        out += ".0";
    } else if (point > 0 && point <= kMaxPoint) {
        out += digits.substr(0, size_t(point));
        out += '.';
        out += digits.substr(size_t(point));
    } else if (point > kMinPoint && point <= 0) {
        out += "0.";
        out.append(size_t(-point), '0');
        out += digits;
    } else {
        out += digits[0];
        if (length > 1) out += '.', out += digits.substr(1);
        out += 'e';
        AppendExponent(out, point - 1);
    }
}

// Appends a double as the shortest digits that read back as it.
void AppendJsonDouble(std::string& out, double value) {
    if (std::signbit(value)) out += '-', value = -value;
    if (value == 0) {
        out += "0.0";
        return;
    }
    char buffer[32];
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view scientific(buffer, size_t(end - buffer));  // d.ddde+XX
    const size_t e = scientific.find('e');
    std::string digits(1, scientific[0]);
    if (e > 1) digits.append(scientific.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), end, exponent);
    AppendDigits(out, digits, exponent + 1);
}

// Appends a printed decimal without an exponent from its own digits when it has at most 15
// significant ones: those are the shortest digits that read back as its value, so no conversion to a
// double and back is needed. Returns false, appending nothing, for any other form.
bool AppendPlainDecimal(std::string& out, std::string_view printed) {
    size_t i = 0;
    const bool negative = !printed.empty() && printed[0] == '-';
    if (!printed.empty() && (printed[0] == '-' || printed[0] == '+')) ++i;
    std::string digits;
    int point = 0;
    bool seenPoint = false, seenDigit = false;
    for (; i < printed.size(); ++i) {
        const char c = printed[i];
        if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else if (c >= '0' && c <= '9') {
            seenDigit = true;
            if (digits.empty() && c == '0') {
                if (seenPoint) --point;
            } else {
                digits += c;
                if (!seenPoint) ++point;
            }
        } else {
            return false;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (!seenDigit || digits.size() > 15) return false;
    if (negative) out += '-';
    if (digits.empty())
        out += "0.0";
    else
        AppendDigits(out, digits, point);
    return true;
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (size_t i = 0; i < text.size();) {
        // A run of characters that stand as they are goes in at once.
        const size_t run = i;
        while (i < text.size() && text[i] >= 0x20 && text[i] != '"' && text[i] != '\\') ++i;
        out.append(text, run, i - run);
        if (i == text.size()) break;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const size_t length = Utf8Length(text, i);
            if (length == 0) {
                out += char(0xC0 | (c >> 6));
                out += char(0x80 | (c & 0x3F));
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:  // the other control characters
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, const std::string& printed) {
    if (printed == "null") {
        out += printed;
        return;
    }
    const char* begin = printed.data() + (printed.starts_with('+') ? 1 : 0);
    const char* end = printed.data() + printed.size();
    long long whole = 0;
    const auto [stop, error] = std::from_chars(begin, end, whole);
    if (error == std::errc() && stop == end) {
        if (whole == 0)
            out += '0';  // "-0" too
        else
            out.append(begin, end);
        return;
    }
    if (AppendPlainDecimal(out, printed)) return;
    double value = 0;
    std::from_chars(begin, end, value);
    AppendJsonDouble(out, value);
}

}  // namespace dsptune::cli
