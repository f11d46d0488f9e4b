#include "cli/document.h"

#include <cmath>
#include <cstdio>

namespace dsptune::cli {
namespace {

std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += char(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += char(c);
        }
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

Node& Node::Add(std::string key, Node value) {
    members_.emplace_back(std::move(key), std::move(value));
    return *this;
}

Node& Node::Push(Node value) {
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
            out += scalar_;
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
