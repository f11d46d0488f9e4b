#pragma once
// The texts of the EQ panel. The panel speaks the language its owner gave it (SetLanguage), so the
// pairs are indexed by that, not through Tr().
#include <array>

#include "gui/shared/language.h"

namespace dsptune {

// Type menu entries for band types 1..5 (commands 2025..2029).
inline constexpr std::array<TextPair, 5> kEqPanelTypeMenu{{
    {"参量(PEQ)", "PEQ"},
    {"低通(LP)", "LP"},
    {"高通(HP)", "HP"},
    {"低架(LS)", "LS"},
    {"高架(HS)", "HS"},
}};

inline constexpr TextPair kEqPanelCopyText{"复制均衡", "Copy EQ"};
inline constexpr TextPair kEqPanelPasteText{"粘贴均衡", "Paste EQ"};
inline constexpr TextPair kEqPanelImportFiltersText{"导入滤波器…", "Import filters…"};
inline constexpr TextPair kEqPanelExportFiltersText{"导出滤波器…", "Export filters…"};

// Band number, frequency and Q; the gain follows in its own colour.
inline constexpr TextPair kEqPanelStatusFormat{"EQ号=%d    频率=%.0fHz    Q值=%.2f     增益=",
                                               "Index=%d     Frequency=%.0fHz    Q=%.2f     Gain="};

inline constexpr const char* kEqPanelBypassText = "BYPASS";

}  // namespace dsptune
