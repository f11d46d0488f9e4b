/*
 * Turns one filter-text note into a message, in Chinese for language 0 and in English for any
 * other value. The public function puts a line prefix before the body, and the body picks its
 * wording by the note's kind. Which of value, limit, word and set are read depends on that kind.
 */
#include "texts/filter_text_text.h"

#include <cstdio>

#include "core/dsp/eq_sets.h"

namespace dsptune {

namespace {

// A format with a single %g ignores b, as printf skips surplus arguments. snprintf cuts the result
// at 159 bytes plus the terminator, so keep the formats short.
std::string Format(const char* format, double a = 0, double b = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

std::string LinePrefix(int line, int language) {
    // Line numbers start at 1; 0 or less marks a note that belongs to no line and gets no prefix.
    if (line <= 0) return {};
    return language == 0 ? "第" + std::to_string(line) + "行: " : "line " + std::to_string(line) + ": ";
}

std::string Body(const FilterTextNote& note, int language) {
    using Kind = FilterTextNote::Kind;
    const bool zh = language == 0;
    // Looked up for every kind, so the check must come before the index: a note without a valid
    // set gets an empty title.
    const std::string setTitle = IsEqSet(note.set) ? kEqSets[size_t(note.set)].title[zh ? 0 : 1] : "";
    switch (note.kind) {
        case Kind::kFrequencyClamped:
            return Format(zh ? "频率 %g Hz 已限制为 %g Hz" : "%g Hz clamped to %g Hz", note.value,
                          note.limit);
        case Kind::kGainClamped:
            return Format(zh ? "增益 %g dB 已限制为 %g dB" : "%g dB clamped to %g dB", note.value,
                          note.limit);
        case Kind::kQClamped:
            return Format(zh ? "Q %g 已限制为 %g" : "Q %g clamped to %g", note.value, note.limit);
        case Kind::kPreampIgnored:
            return Format(zh ? "前级增益 %g dB 未应用: 均衡没有前级增益"
                             : "preamp %g dB not applied: the EQ has no preamp",
                          note.value);
        case Kind::kUnknownType:
            return zh ? "未知的滤波器类型 '" + note.word + "'" : "unknown filter type '" + note.word + "'";
        case Kind::kTypeNotHeld:
            return zh ? setTitle + "的频段不能使用滤波器类型 " + note.word
                      : "a band of " + setTitle + " cannot take the filter type " + note.word;
        case Kind::kMissingValue:
            return zh ? "缺少 " + note.word : note.word + " is missing";
        case Kind::kBadValue:
            return zh ? "无法识别 '" + note.word + "'" : "'" + note.word + "' is not understood here";
        case Kind::kTooManyFilters:
            return zh ? "滤波器多于" + setTitle + "的" + std::to_string(int(note.limit)) + "个频段"
                      : "more filters than the " + std::to_string(int(note.limit)) + " bands of " + setTitle;
        case Kind::kNoFilters:
            return zh ? "没有滤波器行" : "no filter lines";
        case Kind::kNotExpressible:
            return (zh ? "频段 " : "band ") + std::to_string(note.line) +
                   (zh ? " 的滤波器代码 " : " has filter code ") + std::to_string(int(note.value)) +
                   (zh ? " 无法写成滤波器文本" : ", which filter text cannot name");
    }
    return {};
}

}  // namespace

std::string FilterTextNoteText(const FilterTextNote& note, int language) {
    if (note.kind == FilterTextNote::Kind::kNotExpressible) return Body(note, language);
    return LinePrefix(note.line, language) + Body(note, language);
}

}  // namespace dsptune
