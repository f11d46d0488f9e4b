/*
 * Checks the text by recursive descent with a single cursor, at_, that only moves forward. Value
 * picks a rule by the next character, and arrays and objects call Value again for their contents.
 * A rule that returns false leaves the cursor where it stopped, and the failure passes straight up
 * to Valid, so nothing is retried. Valid also demands that only whitespace follows the value.
 */
#pragma once
// A strict check that a text is one JSON value (RFC 8259 grammar, whitespace around it allowed).
#include <cctype>
#include <string_view>

namespace dsptune::testing {

class JsonCheck {
  public:
    static bool Valid(std::string_view text) {
        JsonCheck check(text);
        return check.Value() && (check.SkipSpace(), check.at_ == text.size());
    }

  private:
    explicit JsonCheck(std::string_view text) : text_(text) {}

    bool More() const { return at_ < text_.size(); }
    // The end of the text reads as '\0', which no rule accepts, so callers can compare without a
    // bounds check.
    char Peek() const { return More() ? text_[at_] : '\0'; }
    // Skips whitespace first, so it suits brackets, commas and colons but not the inside of
    // strings or numbers.
    bool Take(char c) {
        SkipSpace();
        if (Peek() != c) return false;
        ++at_;
        return true;
    }
    void SkipSpace() {
        while (More() && (Peek() == ' ' || Peek() == '\n' || Peek() == '\r' || Peek() == '\t')) ++at_;
    }
    bool Digits() {
        const size_t start = at_;
        while (std::isdigit(static_cast<unsigned char>(Peek()))) ++at_;
        return at_ > start;
    }
    bool Literal(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }
    // A leading 0 ends the integer part: for "01" this returns true after the 0, and the leftover
    // 1 makes Valid fail. A point or an exponent needs at least one digit behind it, so "1." and
    // "1e+" fail.
    bool Number() {
        if (Peek() == '-') ++at_;
        if (Peek() == '0') {
            ++at_;
        } else if (!Digits()) {
            return false;
        }
        if (Peek() == '.' && (++at_, !Digits())) return false;
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (!Digits()) return false;
        }
        return true;
    }
    bool String() {
        ++at_;  // the opening quote
        while (More() && Peek() != '"') {
            const unsigned char c = static_cast<unsigned char>(text_[at_++]);
            if (c < 0x20) return false;
            if (c != '\\') continue;
            const char escape = Peek();
            // Stepping over the escaped character here keeps an escaped quote from ending the
            // string.
            ++at_;
            if (escape == 'u') {
                for (int i = 0; i < 4; ++i, ++at_)
                    if (!std::isxdigit(static_cast<unsigned char>(Peek()))) return false;
            } else if (std::string_view("\"\\/bfnrt").find(escape) == std::string_view::npos) {
                return false;
            }
        }
        // The loop also stops at the end of the text, so an unclosed string fails here.
        return More() && (++at_, true);
    }
    template <typename Item>
    bool Sequence(char close, Item item) {
        ++at_;  // the opening bracket
        // Only an empty sequence may close here. After a comma another item is required, so "[1,]"
        // fails when Value meets the bracket.
        if (Take(close)) return true;
        do {
            if (!item()) return false;
        } while (Take(','));
        return Take(close);
    }
    bool Value() {
        SkipSpace();
        switch (Peek()) {
            case '{':
                return Sequence('}', [this] {
                    SkipSpace();
                    return Peek() == '"' && String() && Take(':') && Value();
                });
            case '[':
                return Sequence(']', [this] { return Value(); });
            case '"':
                return String();
            case 't':
                return Literal("true");
            case 'f':
                return Literal("false");
            case 'n':
                return Literal("null");
            default:
                // Any other character lands here and fails unless it starts a number, as does
                // empty text.
                return Number();
        }
    }

    std::string_view text_;
    size_t at_ = 0;
};

}  // namespace dsptune::testing
