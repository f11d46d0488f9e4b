/*
 * Fits the EQ editor's detail pane into an output page by tightening its group margins, widening
 * its edits and then measuring the width it needs.
 */
#include "gui/output/eq_area.h"

#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <algorithm>

#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_detail.h"
#include "gui/eq/eq_editor_ids.h"
#include "gui/eq/eq_editor_pane.h"

namespace dsptune {
namespace {

constexpr int kEditPadding = 8;
constexpr int kGroupMargin = 3;

}  // namespace

int FitEqArea(CEqEditorPane& pane, int listWidth) {
    CEqBandDetail* detail = pane.Editor()->Detail();
    // The controls are found by object name, "ctrl" plus the id, and one that is not found is
    // skipped.
    for (int id : {eq_ids::kFrequencyGroup, eq_ids::kGainGroup, eq_ids::kQGroup})
        if (auto* group = detail->findChild<QGroupBox*>(QStringLiteral("ctrl%1").arg(id)))
            group->layout()->setContentsMargins(kGroupMargin, kGroupMargin, kGroupMargin, kGroupMargin);
    for (int id : {eq_ids::kGainEdit, eq_ids::kFrequencyEdit, eq_ids::kQEdit})
        if (auto* edit = detail->findChild<QLineEdit*>(QStringLiteral("ctrl%1").arg(id)))
            edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("16000Hz")) +
                                  kEditPadding);
    // Measured last, because the margins and minimum widths set above feed into the hint.
    return std::max(listWidth, detail->minimumSizeHint().width());
}

}  // namespace dsptune
