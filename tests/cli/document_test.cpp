// The documents' text and JSON forms: numbers as printf prints them in text and, in JSON, whole
// numbers as integers while they fit one, wider ones and fractions as the value printed (checked
// against a general JSON library over many values), anything not finite as null; texts escaped, and
// bytes that are not UTF-8 kept as the code points of their values.
#include "cli/document.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>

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
        {Node::Number("%+.1f", 5), "5.0"},
        {Node::Number("%.3f", 1.5), "1.5"},
        {Node::Number("%.1f", -0.01), "-0.0"},
        {Node::Number("%.4f", 0.00012), "0.0001"},
        {Node::Number("%.7g", 1.5e-7), "1.5e-07"},
        {Node::Number("%.1f", std::nan("")), "null"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.node.ToJson(), std::string(c.json) + "\n") << c.json;
}

// What a general JSON library writes for a printed number read back as the documents read it.
std::string LibraryJson(const std::string& printed) {
    long long whole = 0;
    const char* end = printed.data() + printed.size();
    const auto [stop, error] = std::from_chars(printed.data(), end, whole);
    if (error == std::errc() && stop == end) return nlohmann::json(whole).dump();
    return nlohmann::json(std::strtod(printed.c_str(), nullptr)).dump();
}

TEST(DocumentJson, EveryFormAgreesWithPrintfAndAJsonLibrary) {
    const char* const formats[] = {"%.0f", "%.1f", "%.2f", "%.3f", "%.4f", "%+.1f", "%+.3f", "%.7g"};
    std::mt19937_64 random(20261231);
    std::uniform_real_distribution<double> mantissa(-10, 10);
    std::uniform_int_distribution<int> exponent(-9, 22);
    for (int i = 0; i < 20000; ++i) {
        // Values across the magnitudes a decoded image holds, with exact ties of the rounding (k/8)
        // and decimals that lie a hair off one (k/1000: 0.015, 2.675, ...) among them.
        const double value = i % 4 == 0   ? (i / 4 % 2001 - 1000) / 8.0
                             : i % 4 == 1 ? (i / 4 % 20001 - 10000) / 1000.0
                                          : mantissa(random) * std::pow(10.0, exponent(random));
        for (const char* format : formats) {
            char printed[512];
            std::snprintf(printed, sizeof printed, format, value);
            const Node member = Node::Object().Add("v", Node::Number(format, value));
            ASSERT_EQ(member.ToText(), std::string("v: ") + printed + "\n") << format << " " << value;
            const std::string json = member.ToJson(), library = "{\"v\":" + LibraryJson(printed) + "}\n";
            // The library's digits for a double are not always the shortest, and two shortest forms
            // may differ in the last digit when the double lies halfway between them: where the texts
            // differ, the values agree and ours are no longer.
            if (json != library) {
                ASSERT_EQ(nlohmann::json::parse(json), nlohmann::json::parse(library))
                    << format << " " << printed;
                ASSERT_LE(json.size(), library.size()) << format << " " << printed;
            }
        }
    }
}

TEST(DocumentJson, TextsAreEscapedAndMadeValidUtf8) {
    const struct {
        std::string text;
        const char* json;
    } cases[] = {
        {"say \"hi\"\\", R"("say \"hi\"\\")"},
        {"tab\tline\nend\r\b\f", R"("tab\tline\nend\r\b\f")"},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\x7f\""},
        {"话筒 EQ", "\"话筒 EQ\""},
        {"\xff", "\"\xc3\xbf\""},                          // a byte outside UTF-8 as U+00FF
        {"\xe8\xaf", "\"\xc3\xa8\xc2\xaf\""},              // a cut-off sequence byte by byte
        {"\xc0\x80", "\"\xc3\x80\xc2\x80\""},              // no overlong forms
        {"\xed\xa0\x80", "\"\xc3\xad\xc2\xa0\xc2\x80\""},  // no surrogates
    };
    for (const auto& c : cases) {
        const std::string json = Node::Object().Add("t", Node::Text(c.text)).ToJson();
        EXPECT_EQ(json, std::string("{\"t\":") + c.json + "}\n") << c.json;
        EXPECT_TRUE(nlohmann::json::accept(json)) << c.json;
    }
}

TEST(DocumentText, NestingFollowsTheShape) {
    const Node document =
        Node::Object()
            .Add("name", Node::Text("Mic A"))
            .Add("flat", Node::Object().Add("a", Node::Integer(1)).Add("b", Node::Integer(2)))
            .Add("list", Node::Array().Push(Node::Integer(3)).Push(Node::Integer(4)))
            .Add("rows", Node::Array().Push(Node::Object()
                                                .Add("band", Node::Integer(1))
                                                .Add("more", Node::Array().Push(Node::Text("x")))));
    EXPECT_EQ(document.ToText(),
              "name: Mic A\nflat: a: 1, b: 2\nlist: 3 4\nrows:\n  -\n    band: 1\n    more: x\n");
    EXPECT_EQ(document.ToJson(),
              R"({"name":"Mic A","flat":{"a":1,"b":2},"list":[3,4],"rows":[{"band":1,"more":["x"]}]})"
              "\n");
}

}  // namespace
}  // namespace dsptune::cli
