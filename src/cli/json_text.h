#pragma once
// The JSON forms of the documents' texts and printed numbers, appended to an output string.
#include <string>
#include <string_view>

namespace dsptune::cli {

// Appends text as a JSON string. Texts from a file or a processor need not be UTF-8: a byte outside a
// well-formed sequence becomes the code point of its value, so the output is valid UTF-8.
void AppendJsonString(std::string& out, std::string_view text);

// Appends a number as a document prints it ("null" for one not finite) in JSON: a whole number as an
// integer while it fits one, a wider one or a fraction as the shortest digits of the value printed,
// so rounded alike.
void AppendJsonNumber(std::string& out, const std::string& printed);

}  // namespace dsptune::cli
