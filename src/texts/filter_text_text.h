#pragma once
// The texts of an EQ filter-text import or export: its warnings and its failures, in Chinese
// (language 0) or English (language 1), the same in the editor and the CLI.
#include <string>

#include "core/eq/filter_text.h"

namespace dsptune {

std::string FilterTextNoteText(const FilterTextNote& note, int language);

}  // namespace dsptune
