// The differences between two documents that decode builds from parameter sets.
#include <algorithm>
#include <array>
#include <string_view>

#include "cli/document.h"

namespace dsptune::cli {

namespace {

// The members that name an item of an array rather than hold one of its values.
bool IsNamingKey(std::string_view key) {
    static constexpr std::array<std::string_view, 6> kNaming{"set",     "band",    "module",
                                                             "address", "channel", "title"};
    return std::find(kNaming.begin(), kNaming.end(), key) != kNaming.end();
}

std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + ": " + name;
}

}  // namespace

void Node::Differences(const Node& a, const Node& b, const std::string& path,
                       std::vector<std::string>& lines) {
    const bool sameShape =
        a.kind_ == b.kind_ && a.members_.size() == b.members_.size() && a.items_.size() == b.items_.size();
    if (!sameShape) {
        lines.push_back(path + ": " + a.InlineText() + " -> " + b.InlineText());
        return;
    }
    switch (a.kind_) {
        case Kind::kText:
        case Kind::kNumber:
            if (a.scalar_ != b.scalar_) lines.push_back(path + ": " + a.scalar_ + " -> " + b.scalar_);
            return;
        case Kind::kObject:
            for (size_t i = 0; i < a.members_.size(); ++i) {
                const auto& [key, value] = a.members_[i];
                if (key != b.members_[i].first) {
                    lines.push_back(path + ": " + a.InlineText() + " -> " + b.InlineText());
                    return;
                }
                if (!IsNamingKey(key)) Differences(value, b.members_[i].second, Join(path, key), lines);
            }
            return;
        case Kind::kArray:
            for (size_t i = 0; i < a.items_.size(); ++i) {
                const Node& item = a.items_[i];
                std::string name;
                for (const auto& [key, value] : item.members_)
                    if (IsNamingKey(key) && value.kind_ != Kind::kObject && value.kind_ != Kind::kArray)
                        name += (name.empty() ? "" : ", ") + key + " " + value.scalar_;
                if (name.empty()) name = "item " + std::to_string(i + 1);
                Differences(item, b.items_[i], Join(path, name), lines);
            }
            return;
    }
}

}  // namespace dsptune::cli
