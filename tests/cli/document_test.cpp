// The documents' numbers in JSON: whole numbers as integers while they fit one, wider ones and
// fractions as the value printed, anything not finite as null.
#include "cli/document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace dsptune::cli {
namespace {

TEST(DocumentJson, NumbersKeepTheirPrintedValue) {
    const struct {
        Node node;
        const char* json;
    } cases[] = {
        {Node::Integer(-42), "-42"},
        {Node::Integer(std::numeric_limits<long long>::max()), "9223372036854775807"},
        {Node::Number("%.0f", 1e30), "1e+30"},  // past a long long: a mode file's decoded value can be
        {Node::Number("%.0f", -1e20), "-1e+20"},
        {Node::Number("%.1f", 2.25), "2.2"},
        {Node::Number("%.1f", std::nan("")), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node.ToJson(), std::string(c.json) + "\n") << c.json;
}

}  // namespace
}  // namespace dsptune::cli
