/*
 * Turns the SET argument into an index, trying it as a number first and then comparing it with
 * each set's title. Both sides of that comparison are folded the same way, and the first match
 * wins.
 */
#include "cli/eq_set_argument.h"

#include <algorithm>
#include <cctype>

#include "cli/device_command.h"
#include "core/dsp/eq_sets.h"

namespace dsptune::cli {

namespace {

std::string Folded(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // Runs after lowercasing, so " EQ" matches too: "Music EQ" becomes "music". A text of just "
    // eq" is kept, since nothing would remain.
    if (text.size() > 3 && text.compare(text.size() - 3, 3, " eq") == 0) text.resize(text.size() - 3);
    return text;
}

}  // namespace

Expected<int, std::string> ParseEqSetArgument(const std::string& text) {
    long index = 0;
    if (ParseInteger(text, 0, kEqSetCount - 1, index)) return int(index);
    for (int set = 0; set < kEqSetCount; ++set)
        if (Folded(text) == Folded(kEqSets[size_t(set)].title[1])) return set;
    return std::string(
               "SET is 0..15 or an EQ set's name (\"Mic A EQ\", \"Music EQ\", \"CH1 EQ\", ...), not '") +
           text + "'";
}

}  // namespace dsptune::cli
