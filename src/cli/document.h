#pragma once
// A small tree of named values that the inspecting commands build once and print either as indented
// text or as JSON.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dsptune::cli {

class Node {
  public:
    static Node Object() { return Node(Kind::kObject); }
    static Node Array() { return Node(Kind::kArray); }
    static Node Text(std::string text);
    // printf-style number, e.g. Number("%.1f", gain); printed without quotes in JSON.
    static Node Number(const char* format, double value);
    static Node Integer(long long value);

    // Object member and array item; each returns *this, moved on from a temporary so that a chain
    // built in place is never copied. A member's name is a fixed text of the program (a literal or a
    // static table's entry): the document keeps a view of it, not a copy.
    Node& Add(const char* key, Node value) &;
    Node&& Add(const char* key, Node value) && { return std::move(Add(key, std::move(value))); }
    Node& Push(Node value) &;
    Node&& Push(Node value) && { return std::move(Push(std::move(value))); }
    // The members of another object; returns *this.
    Node& Extend(Node object) &;
    Node&& Extend(Node object) && { return std::move(Extend(std::move(object))); }

    std::string ToText() const;
    std::string ToJson() const;

    // One line per value that differs between two documents of the same shape, named by the path of
    // keys that leads to it: "parameters: module 1, address 14: value 50 -> 60". Items of an array are
    // named by their naming members (set, band, module, address, channel, title).
    static void Differences(const Node& a, const Node& b, const std::string& path,
                            std::vector<std::string>& lines);

  private:
    enum class Kind { kObject, kArray, kText, kNumber };
    explicit Node(Kind kind) : kind_(kind) {}
    bool IsFlat() const;  // an object or array of scalars only: one line in text
    void WriteText(std::string& out, int indent) const;
    void AppendInline(std::string& out) const;
    std::string InlineText() const;
    void WriteJson(std::string& out) const;

    void AddChild(Node&& child);

    Kind kind_;
    std::string_view key_;        // a member's name in its object
    std::string scalar_;          // a text's or number's printed form
    std::vector<Node> children_;  // an object's members or an array's items
};

}  // namespace dsptune::cli
