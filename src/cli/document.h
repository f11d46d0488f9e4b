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

    Node& Add(std::string key, Node value);  // object member, returns *this
    Node& Push(Node value);                  // array item, returns *this

    std::string ToText() const;
    std::string ToJson() const;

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
