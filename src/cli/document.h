#pragma once
// A small tree of named values that the inspecting commands build once and print either as indented
// text or as JSON.
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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
    // built in place is never copied.
    Node& Add(std::string key, Node value) &;
    Node&& Add(std::string key, Node value) && { return std::move(Add(std::move(key), std::move(value))); }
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
    std::string InlineText() const;
    nlohmann::ordered_json Json() const;

    Kind kind_;
    std::string scalar_;
    std::vector<std::pair<std::string, Node>> members_;
    std::vector<Node> items_;
};

}  // namespace dsptune::cli
