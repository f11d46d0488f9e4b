#pragma once
// The texts of the EQ panel, indexed by the language index (0 Chinese, 1 English).
#include <array>

#include "core/eq/filter_code.h"

namespace dsptune {

// Type menu entries for band types 1..5 (commands 2025..2029).
inline constexpr std::array<EqText, 5> kEqPanelTypeMenu{{
    {"参量(PEQ)", "PEQ"},
    {"低通(LP)", "LP"},
    {"高通(HP)", "HP"},
    {"低架(LS)", "LS"},
    {"高架(HS)", "HS"},
}};

inline constexpr EqText kEqPanelCopyText{"复制均衡", "Copy EQ"};
inline constexpr EqText kEqPanelPasteText{"粘贴均衡", "Paste EQ"};

// Band number, frequency and Q; the gain follows in its own colour.
inline constexpr EqText kEqPanelStatusFormat{"EQ号=%d    频率=%.0fHz    Q值=%.2f     增益=",
                                             "Index=%d     Frequency=%.0fHz    Q=%.2f     Gain="};

inline constexpr const char* kEqPanelBypassText = "BYPASS";

}  // namespace dsptune
