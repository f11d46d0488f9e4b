#include "cli/document.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dsptune::cli {
namespace {

// The length of the well-formed UTF-8 sequence starting at text[i], or 0 when there is none.
size_t Utf8Length(const std::string& text, size_t i) {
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

// Texts from a file or a processor need not be UTF-8: a byte outside a well-formed sequence is
// written as the code point of its value, so the document stays valid JSON.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const size_t length = Utf8Length(text, i);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20 || length == 0) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out.append(text, i, length);
        }
        i += std::max<size_t>(length, 1);
    }
    return out + "\"";
}

}  // namespace

Node Node::Text(std::string text) {
    Node node(Kind::kText);
    node.scalar_ = std::move(text);
    return node;
}

Node Node::Number(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    Node node(Kind::kNumber);
    node.scalar_ = std::isfinite(value) ? text : "null";
    return node;
}

Node Node::Integer(long long value) {
    Node node(Kind::kNumber);
    node.scalar_ = std::to_string(value);
    return node;
}

Node& Node::Add(std::string key, Node value) & {
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

Node& Node::Extend(Node object) & {
    for (auto& member : object.members_) members_.push_back(std::move(member));
    return *this;
}

Node& Node::Push(Node value) & {
    items_.push_back(std::move(value));
    return *this;
}

bool Node::IsFlat() const {
    for (const auto& [key, value] : members_)
        if (value.kind_ == Kind::kObject || value.kind_ == Kind::kArray) return false;
    for (const Node& item : items_)
        if (item.kind_ == Kind::kObject || item.kind_ == Kind::kArray) return false;
    return true;
}

std::string Node::InlineText() const {
    switch (kind_) {
        case Kind::kText:
        case Kind::kNumber:
            return scalar_;
        case Kind::kObject: {
            std::string out;
            for (const auto& [key, value] : members_)
                out += (out.empty() ? "" : ", ") + key + ": " + value.scalar_;
            return out;
        }
        case Kind::kArray: {
            std::string out;
            for (const Node& item : items_) out += (out.empty() ? "" : " ") + item.scalar_;
            return out;
        }
    }
    return {};
}

void Node::WriteText(std::string& out, int indent) const {
    const std::string pad(size_t(indent) * 2, ' ');
    for (const auto& [key, value] : members_) {
        if (value.kind_ == Kind::kText || value.kind_ == Kind::kNumber || value.IsFlat()) {
            out += pad + key + ": " + value.InlineText() + "\n";
        } else {
            out += pad + key + ":\n";
            value.WriteText(out, indent + 1);
        }
    }
    for (const Node& item : items_) {
        if (item.IsFlat()) {
            out += pad + "- " + item.InlineText() + "\n";
        } else {
            out += pad + "-\n";
            item.WriteText(out, indent + 1);
        }
    }
}

std::string Node::ToText() const {
    std::string out;
    WriteText(out, 0);
    return out;
}

void Node::WriteJson(std::string& out) const {
    switch (kind_) {
        case Kind::kText:
            out += JsonString(scalar_);
            return;
        case Kind::kNumber:
            // JSON numbers carry no plus sign ("%+.1f" gives "+0.5" for the text form).
            out += scalar_.front() == '+' ? scalar_.substr(1) : scalar_;
            return;
        case Kind::kObject:
            out += '{';
            for (size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                out += JsonString(members_[i].first) + ':';
                members_[i].second.WriteJson(out);
            }
            out += '}';
            return;
        case Kind::kArray:
            out += '[';
            for (size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                items_[i].WriteJson(out);
            }
            out += ']';
            return;
    }
}

std::string Node::ToJson() const {
    std::string out;
    WriteJson(out);
    return out + "\n";
}

}  // namespace dsptune::cli
