#include "cli/document.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <system_error>

#include "cli/json_text.h"

namespace dsptune::cli {
namespace {

// printf's %.Nf of a value with its sign already written, from the value scaled by 10^N and rounded to
// a whole number: exact whenever the computed product lies clearly off a rounding tie, since then the
// exact product rounds alike. Returns nullptr, writing nothing, near a tie or out of a whole number's
// exact range; to_chars decides those.
char* FormatFixed(char* at, double magnitude, int precision) {
    static constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (precision > 9) return nullptr;
    const double scaled = magnitude * kPowers[precision];
    if (!(scaled < 1e15)) return nullptr;
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-15 + 1e-300) return nullptr;
    const uint64_t digits = uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
    const uint64_t unit = uint64_t(kPowers[precision]);
    at = std::to_chars(at, at + 20, digits / unit).ptr;
    if (precision == 0) return at;
    *at++ = '.';
    uint64_t rest = digits % unit;
    for (int k = precision - 1; k >= 0; --k, rest /= 10) at[k] = char('0' + rest % 10);
    return at + precision;
}

// Formats value as printf does for the document's forms %.Nf, %+.Nf and %.Ng, with to_chars, which
// rounds alike and costs a fraction of a printf; any other form goes through snprintf.
std::string Format(const char* format, double value) {
    const std::string_view form(format);
    const bool plus = form.starts_with("%+.");
    const size_t digitsAt = plus ? 3 : 2;
    int precision = -1;
    const auto [stop, error] =
        std::from_chars(form.data() + std::min(digitsAt, form.size()), form.data() + form.size(), precision);
    const bool known = (plus || form.starts_with("%.")) && error == std::errc() && precision >= 0 &&
                       precision <= 20 && stop + 1 == form.data() + form.size() &&
                       (*stop == 'f' || *stop == 'g');
    char text[400];
    if (!known) {
        std::snprintf(text, sizeof text, format, value);
        return text;
    }
    char* at = text;
    if (std::signbit(value))
        *at++ = '-';
    else if (plus)
        *at++ = '+';
    if (*stop == 'f')
        if (char* end = FormatFixed(at, std::fabs(value), precision)) return std::string(text, end);
    const auto result =
        std::to_chars(at, text + sizeof text, std::fabs(value),
                      *stop == 'f' ? std::chars_format::fixed : std::chars_format::general, precision);
    return std::string(text, result.ptr);
}

}  // namespace

Node Node::Text(std::string text) {
    Node node(Kind::kText);
    node.scalar_ = std::move(text);
    return node;
}

Node Node::Number(const char* format, double value) {
    Node node(Kind::kNumber);
    node.scalar_ = std::isfinite(value) ? Format(format, value) : "null";
    return node;
}

Node Node::Integer(long long value) {
    Node node(Kind::kNumber);
    node.scalar_ = std::to_string(value);
    return node;
}

void Node::AddChild(Node&& child) {
    // Most objects hold a handful of members: one allocation serves them.
    if (children_.empty()) children_.reserve(8);
    children_.push_back(std::move(child));
}

Node& Node::Add(const char* key, Node value) & {
    value.key_ = key;
    AddChild(std::move(value));
    return *this;
}

Node& Node::Extend(Node object) & {
    for (Node& member : object.children_) AddChild(std::move(member));
    return *this;
}

Node& Node::Push(Node value) & {
    AddChild(std::move(value));
    return *this;
}

bool Node::IsFlat() const {
    for (const Node& child : children_)
        if (child.kind_ == Kind::kObject || child.kind_ == Kind::kArray) return false;
    return true;
}

void Node::AppendInline(std::string& out) const {
    switch (kind_) {
        case Kind::kText:
        case Kind::kNumber:
            out += scalar_;
            return;
        case Kind::kObject:
            for (size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ", ";
                out += children_[i].key_;
                out += ": ";
                out += children_[i].scalar_;
            }
            return;
        case Kind::kArray:
            for (size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ' ';
                out += children_[i].scalar_;
            }
            return;
    }
}

std::string Node::InlineText() const {
    std::string out;
    AppendInline(out);
    return out;
}

void Node::WriteText(std::string& out, int indent) const {
    // An object's members are "key: value" lines, an array's items "- value" lines; a nested
    // container that is not flat follows on lines of its own, indented.
    const size_t pad = size_t(indent) * 2;
    const bool object = kind_ == Kind::kObject;
    for (const Node& child : children_) {
        out.append(pad, ' ');
        if (object) out += child.key_;
        if (child.IsFlat()) {
            out += object ? ": " : "- ";
            child.AppendInline(out);
            out += '\n';
        } else {
            out += object ? ":\n" : "-\n";
            child.WriteText(out, indent + 1);
        }
    }
}

std::string Node::ToText() const {
    std::string out;
    out.reserve(1 << 15);
    WriteText(out, 0);
    return out;
}

void Node::WriteJson(std::string& out) const {
    switch (kind_) {
        case Kind::kText:
            AppendJsonString(out, scalar_);
            return;
        case Kind::kNumber:
            AppendJsonNumber(out, scalar_);
            return;
        case Kind::kObject:
            out += '{';
            for (size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ',';
                AppendJsonString(out, children_[i].key_);
                out += ':';
                children_[i].WriteJson(out);
            }
            out += '}';
            return;
        case Kind::kArray:
            out += '[';
            for (size_t i = 0; i < children_.size(); ++i) {
                if (i > 0) out += ',';
                children_[i].WriteJson(out);
            }
            out += ']';
            return;
    }
}

std::string Node::ToJson() const {
    std::string out;
    out.reserve(1 << 15);
    WriteJson(out);
    out += '\n';
    return out;
}

}  // namespace dsptune::cli
