#include "cli/document.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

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

// Texts from a file or a processor need not be UTF-8: a byte outside a well-formed sequence becomes
// the code point of its value, so the JSON library gets valid UTF-8.
std::string ValidUtf8(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8Length(text, i);
        if (length == 0) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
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

nlohmann::ordered_json Node::Json() const {
    switch (kind_) {
        case Kind::kText:
            return ValidUtf8(scalar_);
        case Kind::kNumber: {
            if (scalar_ == "null") return nullptr;
            // A whole number as an integer while it fits one; a wider one as the value printed.
            long long whole = 0;
            const char* end = scalar_.data() + scalar_.size();
            const auto [stop, error] = std::from_chars(scalar_.data(), end, whole);
            if (error == std::errc() && stop == end) return whole;
            return std::strtod(scalar_.c_str(), nullptr);  // the value as printed, so rounded alike
        }
        case Kind::kObject: {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [key, value] : members_) object[ValidUtf8(key)] = value.Json();
            return object;
        }
        case Kind::kArray: {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const Node& item : items_) array.push_back(item.Json());
            return array;
        }
    }
    return nullptr;
}

std::string Node::ToJson() const {
    return Json().dump() + "\n";
}

}  // namespace dsptune::cli
