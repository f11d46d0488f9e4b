// The differences between two documents that decode builds from parameter sets.
#include <algorithm>
#include <array>
#include <string_view>

#include "cli/document.h"

namespace dsptune::cli {

namespace {

// The members that name an item of an array rather than hold one of its values.
bool IsNamingKey(std::string_view key) {
    // The walk below uses this list in two ways: these members label an array item, and they give
    // no difference line of their own. Adding a key here therefore also stops its values from
    // being reported.
    static constexpr std::array<std::string_view, 6> kNaming{"set",     "band",    "module",
                                                             "address", "channel", "title"};
    return std::find(kNaming.begin(), kNaming.end(), key) != kNaming.end();
}

// An empty path adds no separator, so "" and "parameters" give "parameters", and joining "module
// 1" to that gives "parameters: module 1".
std::string Join(const std::string& path, std::string_view name) {
    return path.empty() ? std::string(name) : path + ": " + std::string(name);
}

}  // namespace

void Node::Differences(const Node& a, const Node& b, const std::string& path,
                       std::vector<std::string>& lines) {
    // Children are paired by position further down, so equal counts are what keeps b.children_[i]
    // in range. Documents that differ in kind or count are not walked; one line shows both values
    // whole.
    const bool sameShape = a.kind_ == b.kind_ && a.children_.size() == b.children_.size();
    if (!sameShape) {
        lines.push_back(path + ": " + a.InlineText() + " -> " + b.InlineText());
        return;
    }
    switch (a.kind_) {
        case Kind::kText:
        case Kind::kNumber:
            // Scalars are compared in printed form: 1.01 and 1.04 formatted with "%.1f" are both
            // "1.0" and give no line.
            if (a.scalar_ != b.scalar_) lines.push_back(path + ": " + a.scalar_ + " -> " + b.scalar_);
            return;
        case Kind::kObject:
            for (size_t i = 0; i < a.children_.size(); ++i) {
                const Node& value = a.children_[i];
                // A key that differs at the same position ends this object with one line for the
                // whole of it. Lines already added for earlier members stay.
                if (value.key_ != b.children_[i].key_) {
                    lines.push_back(path + ": " + a.InlineText() + " -> " + b.InlineText());
                    return;
                }
                if (!IsNamingKey(value.key_))
                    Differences(value, b.children_[i], Join(path, value.key_), lines);
            }
            return;
        case Kind::kArray:
            for (size_t i = 0; i < a.children_.size(); ++i) {
                const Node& item = a.children_[i];
                // The label comes from a's item, its naming members joined in their stored order:
                // module 1 and address 14 give "module 1, address 14".
                std::string name;
                if (item.kind_ == Kind::kObject)
                    for (const Node& member : item.children_)
                        if (IsNamingKey(member.key_) && member.kind_ != Kind::kObject &&
                            member.kind_ != Kind::kArray)
                            name +=
                                (name.empty() ? "" : ", ") + std::string(member.key_) + " " + member.scalar_;
                // Items without a scalar naming member, plain scalars included, are counted from
                // 1, so index 0 is "item 1".
                if (name.empty()) name = "item " + std::to_string(i + 1);
                Differences(item, b.children_[i], Join(path, name), lines);
            }
            return;
    }
}

}  // namespace dsptune::cli
