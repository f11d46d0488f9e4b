/*
 * Joins the EQ panel and the editor so that both show the session's EQ block. A panel edit goes
 * through OnPanelBandChanged to the editor, whose bandEdited signal makes the panel read that band
 * back from the block. A reload starts in the editor and reaches the panel through the reloaded
 * signal and LoadPanel. Both sides must be on the same set, since bands are matched by index
 * alone.
 */
#include "gui/eq/eq_editor_pane.h"

#include <QWidget>
#include <algorithm>
#include <vector>

#include "core/dsp/response.h"
#include "core/eq/eq_send.h"
#include "core/state/session.h"
#include "gui/eq/eq_editor.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_detail.h"
#include "gui/eq/eq_panel.h"
#include "gui/shared/language.h"

namespace dsptune {

namespace {

EqBandRecord PanelRecord(const EqPanelBand& band) {
    return {band.gainDb, band.freqHz, band.q, uint8_t(band.code)};
}

}  // namespace

CEqEditorPane::CEqEditorPane(QWidget* page, Session& session, int set)
    : QObject(page),
      panel_(new CEqPanel(page)),
      session_(session),
      editor_(new CEqEditor(page, session, set)) {
    connect(panel_, &CEqPanel::bandPressed, editor_, &CEqEditor::PanelBandPressed);
    connect(panel_, &CEqPanel::bandChanged, this, &CEqEditorPane::OnPanelBandChanged);
    connect(panel_, &CEqPanel::emptyReleased, editor_, &CEqEditor::PanelEmptyPressed);
    connect(panel_, &CEqPanel::copyEqChosen, editor_, &CEqEditor::PanelCopyEq);
    connect(panel_, &CEqPanel::pasteEqChosen, editor_, &CEqEditor::PanelPasteEq);
    connect(panel_, &CEqPanel::importFiltersChosen, editor_, &CEqEditor::PanelImportFilters);
    connect(panel_, &CEqPanel::exportFiltersChosen, editor_, &CEqEditor::PanelExportFilters);
    connect(editor_, &CEqEditor::reloaded, this, &CEqEditorPane::LoadPanel);
    // The range is one band; LoadPanelBands widens it for a composite master.
    connect(editor_, &CEqEditor::bandEdited, this, [this](int, int band) { LoadPanelBands(band, band + 1); });
    panel_->SetLanguage(LanguageIndex());
    panel_->SetEqSet(set);
}

int CEqEditorPane::Set() const {
    return editor_->Set();
}

// Both change together: LoadPanelBands reads the records of the editor's set and writes them to
// the panel's bands at the same indexes.
void CEqEditorPane::SetEqSet(int set) {
    editor_->SetEqSet(set);
    panel_->SetEqSet(set);
}

void CEqEditorPane::SetBypassParameter(uint8_t module, uint8_t address) {
    editor_->SetBypassParameter(module, address);
}

bool CEqEditorPane::Bypassed() const {
    return editor_->Bypassed();
}

void CEqEditorPane::ToggleBypass() {
    editor_->ToggleBypass();
    // The flag is read back from the editor, and stateChanged follows last so listeners find the
    // panel already updated.
    panel_->SetBypass(editor_->Bypassed());
    emit stateChanged();
}

void CEqEditorPane::ResetEq() {
    reset_eq(session_, editor_->Set());
    // reset_eq is given the session and not the editor, so the reload brings the editor and then
    // the panel up to date.
    editor_->ReloadEqEditor();
}

void CEqEditorPane::ReloadEqEditor() {
    editor_->ReloadEqEditor();
}

void CEqEditorPane::SetLanguage(int language) {
    editor_->SetLanguage(language);
    panel_->SetLanguage(language);
}

void CEqEditorPane::SetColours(QRgb curve, const QColor& listText) {
    panel_->SetCurveColour(curve);
    editor_->SetListTextColour(listText);
}

void CEqEditorPane::Place(const QRect& list, QPoint panelTopLeft) {
    list_ = list;
    panelTopLeft_ = panelTopLeft;
    QWidget* page = panel_->parentWidget();
    Layout(page->size());
}

// The list's height follows from the panel's top, so the height given to Place has no effect. On a
// 900 x 600 page with the panel at (300, 100), the panel gets 600 x 500 and the list a height of
// 500. The zero floor covers a page smaller than the panel's corner.
void CEqEditorPane::Layout(QSize page) {
    const QRect list(list_.topLeft(), QSize(list_.width(), std::max(0, page.height() - panelTopLeft_.y())));
    editor_->BandList()->setGeometry(list);
    editor_->Detail()->setGeometry(list);
    panel_->setGeometry(QRect(panelTopLeft_, QSize(std::max(0, page.width() - panelTopLeft_.x()),
                                                   std::max(0, page.height() - panelTopLeft_.y()))));
}

// The band's values and, for a composite master, its three sections.
void CEqEditorPane::OnPanelBandChanged(int band) {
    std::vector<EqBandRecord> values{PanelRecord(panel_->Band(band))};
    if (panel_->IsCompositeMaster(band))
        for (int section : panel_->Band(band).links) values.push_back(PanelRecord(panel_->Band(section)));
    editor_->PanelBandChanged(band, values);
}

// The editor has just loaded the set from the EQ block; the panel follows.
void CEqEditorPane::LoadPanel(int set, bool bypass) {
    // Each reload moves the keyboard focus to the panel, also away from an edit box in use.
    panel_->setFocus();
    // Must precede the load below, since BandCount depends on the set.
    panel_->SetEqSet(set);
    LoadPanelBands(0, panel_->BandCount());
    if (panel_->Bypass() != bypass) panel_->SetBypass(bypass);
    emit stateChanged();
}

// Bands first..last-1 (a composite master with its sections) from the EQ block, each applied in the
// order type, gain, frequency, Q so the band's own limits apply as they do to an edit.
void CEqEditorPane::LoadPanelBands(int first, int last) {
    const std::vector<EqBandRecord> records = ReadSetRecords(session_.device.eqBlock, editor_->Set());
    if (panel_->IsCompositeMaster(first))
        last = std::max(last, first + 1 + int(panel_->Band(first).links.size()));
    // Stops at the shorter of the range and the records, which keeps the index below valid.
    for (int b = first; b < std::min(last, int(records.size())); ++b) {
        const EqBandRecord& r = records[size_t(b)];
        panel_->SetBandType(b, r.code);
        panel_->SetBandGain(b, r.gainDb);
        panel_->SetBandFrequency(b, r.freqHz);
        panel_->SetBandQ(b, r.q);
    }
}

}  // namespace dsptune
