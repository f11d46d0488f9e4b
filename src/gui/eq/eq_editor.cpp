/*
 * Joins the band list, the detail group and the page's EQ panel around one working copy of the
 * set's bands. An edit from any of them changes bands_ first, then goes out through sender_ record
 * by record, and the rows are rewritten from the stored result. Edits made in the list or the
 * detail group are also announced to the panel, while changes coming from the panel are not sent
 * back to it. selected_ decides which of the two views is visible, with -1 meaning the list.
 * ReloadEqEditor replaces the working copy from the session's EQ block.
 */
#include "gui/eq/eq_editor.h"

#include "core/dsp/eq_sets.h"

#include <QApplication>
#include <QWheelEvent>
#include <algorithm>

#include "core/dsp/filter_code.h"
#include "core/eq/eq_send.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/eq/eq_clipboard.h"
#include "gui/eq/eq_editor_band_list.h"
#include "gui/eq/eq_editor_detail.h"
#include "gui/eq/eq_editor_ids.h"
#include "gui/eq/eq_editor_parse.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/frame_throttle.h"

namespace dsptune {

CEqEditor::CEqEditor(QWidget* page, Session& session, int set)
    : QObject(page),
      page_(page),
      session_(session),
      list_(new CEqBandList(page)),
      detail_(new CEqBandDetail(page)),
      panelRefresh_(new FrameThrottle(this, [this] { RefreshDetail(); })),
      language_(LanguageIndex()),
      sender_([&session](int set, int band, const EqBandRecord& values) {
          send_band(session, set, band, values.code, int(values.freqHz), values.gainDb, values.q);
      }) {
    connect(list_, &CEqBandList::typeEntered, this, &CEqEditor::OnTypeEntered);
    connect(list_, &CEqBandList::valuesEntered, this, &CEqEditor::OnValuesEntered);
    connect(detail_, &CEqBandDetail::typeClicked, this, &CEqEditor::OnTypeClicked);
    connect(detail_, &CEqBandDetail::editsEntered, this, &CEqEditor::OnEditsEntered);
    connect(detail_, &CEqBandDetail::crossoverChosen, this, &CEqEditor::OnCrossoverChosen);
    page->installEventFilter(this);
    SetLanguage(language_);
    SetEqSet(set);
}

// A channel EQ lists its ten user bands: the composite band's sections are not bands of their own.
void CEqEditor::SetEqSet(int set) {
    bands_.SetEqSet(set);
    const std::span<const int> frequencies = ResetFrequencies(set);
    // The smaller of the two counts is used because span::first must not be asked for more
    // elements than the span has. With 10 hit bands and 13 frequencies, 10 rows are created.
    const size_t listed = IsEqSet(set) ? size_t(kEqSets[size_t(set)].hitBands) : frequencies.size();
    list_->CreateRows(frequencies.first(std::min(listed, frequencies.size())));
    selected_ = -1;
    ShowHide();
}

void CEqEditor::SetLanguage(int language) {
    language_ = language == 1 ? 1 : 0;
    list_->SetLanguage(language_);
    detail_->SetLanguage(language_);
}

void CEqEditor::SetListTextColour(const QColor& colour) {
    list_->SetTextColour(colour);
}

void CEqEditor::SetBypassParameter(uint8_t module, uint8_t address) {
    bypass_ = BypassSource{module, address};
}

// Reads the shadow value, where anything but 0 counts as bypassed. Without a bypass parameter the
// answer is false.
bool CEqEditor::Bypassed() const {
    return bypass_ && session_.shadows.Get(bypass_->module, bypass_->address) != 0;
}

void CEqEditor::ToggleBypass() {
    if (bypass_) SetParameter(session_, bypass_->module, bypass_->address, Bypassed() ? 0 : 1);
}

void CEqEditor::ReloadEqEditor() {
    selected_ = -1;
    bands_.SetEqSet(bands_.Set());
    bands_.LoadFromEqBlock(session_.device.eqBlock);
    for (int band = 0; band < bands_.Count(); ++band)
        list_->WriteRow(band, bands_.DisplayedType(band), bands_.Band(band));
    // Emitted once the bands and rows are loaded but before ShowHide, so directly connected slots
    // run while the detail group may still be visible.
    emit reloaded(bands_.Set(), Bypassed());
    ShowHide();
}

void CEqEditor::ShowHide() {
    const bool selected = bands_.Contains(selected_);
    list_->setVisible(!selected);
    detail_->setVisible(selected);
}

// The crossover drop-down belongs to a composite band shaped as a low- or high-pass.
void CEqEditor::RefreshDetail() {
    // The throttled call from a panel drag may arrive after the selection was cleared, so the band
    // is checked here and not only by the callers.
    if (!bands_.Contains(selected_)) return;
    const int type = bands_.DisplayedType(selected_);
    detail_->Refresh(type, bands_.Band(selected_));
    const bool crossover =
        bands_.IsCompositeMaster(selected_) && (type == kFilterLowPass || type == kFilterHighPass);
    detail_->ShowCrossover(crossover ? std::optional(bands_.CompositeShape(selected_).family) : std::nullopt);
}

// Linked records sit in consecutive bands. If band 9 has four, rows 9 to 12 are written, and
// WriteRow ignores those past the end of the list.
void CEqEditor::WriteRows(int band) {
    for (size_t i = 0; i < bands_.Linked(band).size(); ++i) {
        const int row = band + int(i);
        list_->WriteRow(row, bands_.DisplayedType(row), bands_.Band(row));
    }
}

void CEqEditor::Send(int band) {
    const auto linked = bands_.Linked(band);
    for (size_t i = 0; i < linked.size(); ++i) sender_(bands_.Set(), band + int(i), linked[i]);
    WriteRows(band);
}

void CEqEditor::Commit(int band) {
    Send(band);
    RefreshDetail();
}

// The signal follows the sending because the panel loads the band from the EQ block when it
// arrives. Emitted earlier, it could make the panel show the values from before the edit.
void CEqEditor::CommitEdit(int band) {
    Commit(band);
    emit bandEdited(bands_.Set(), band);
}

// All three texts are parsed on every edit, so a value the user left alone is set again from its
// displayed text: a Q of 1.414 listed as 1.41 comes back as 1.41. The band is sent once, after the
// third setter, so no half-applied edit goes out.
void CEqEditor::ApplyValues(int band, const QString& gain, const QString& frequency, const QString& q) {
    bands_.SetBandGain(band, ParseLeadingNumber(gain));
    bands_.SetBandFrequency(band, ParseFrequencyEntry(frequency));
    bands_.SetBandQ(band, ParseLeadingNumber(q));
    CommitEdit(band);
}

void CEqEditor::PanelBandPressed(int band) {
    if (!bands_.Contains(band)) return;
    // Must be set before ShowHide and RefreshDetail, as both work from the selection.
    selected_ = band;
    detail_->SetBandNumber(band);
    ShowHide();
    RefreshDetail();
}

// The values arrive complete from the panel and are stored without parsing. Each change is sent at
// once, and only the redraw of the detail controls is throttled.
void CEqEditor::PanelBandChanged(int band, std::span<const EqBandRecord> values) {
    if (!bands_.Contains(band)) return;
    bands_.Store(band, values);
    Send(band);
    panelRefresh_->Request();
}

void CEqEditor::PanelEmptyPressed() {
    if (selected_ < 0) return;
    selected_ = -1;
    ShowHide();
}

// The reload also drops the selection, so the list is shown again after a copy.
void CEqEditor::PanelCopyEq() {
    CopyEqToClipboard(bands_.Set());
    ReloadEqEditor();
}

// The reload runs even when the clipboard was empty and nothing was pasted. The selection is
// cleared in either case.
void CEqEditor::PanelPasteEq() {
    PasteEqFromClipboard(session_, bands_.Set());
    ReloadEqEditor();
}

// The text must equal a type name in the current language exactly, including case. Other text
// changes nothing, and the cell keeps its type because the delegate has not written to it.
void CEqEditor::OnTypeEntered(int row, const QString& text) {
    for (int type = 0; type < kUserFilterCodes; ++type) {
        if (text != eq_ids::TextFor(kFilterCodeNames[size_t(type)], language_)) continue;
        bands_.ApplyMenuType(row, type);
        return CommitEdit(row);
    }
}

// The delegate stores the new text in the cell before it signals, so the cells already hold the
// entry when they are read here. The commit then rewrites the row in the standard format.
void CEqEditor::OnValuesEntered(int row) {
    if (!bands_.Contains(row)) return;
    ApplyValues(row, list_->CellText(row, CEqBandList::kGainColumn),
                list_->CellText(row, CEqBandList::kFrequencyColumn),
                list_->CellText(row, CEqBandList::kQColumn));
}

void CEqEditor::OnTypeClicked(int type) {
    if (!bands_.Contains(selected_)) return;
    bands_.ApplyMenuType(selected_, type);
    CommitEdit(selected_);
}

void CEqEditor::OnEditsEntered() {
    if (!bands_.Contains(selected_)) return;
    ApplyValues(selected_, detail_->GainText(), detail_->FrequencyText(), detail_->QText());
}

void CEqEditor::OnCrossoverChosen(int family) {
    if (!bands_.IsCompositeMaster(selected_)) return;
    bands_.ApplyCrossoverFamily(selected_, family);
    CommitEdit(selected_);
}

// A focused control outside the page is left alone, and so is one inside it that is neither a
// slider nor the panel, such as a text field. Returning true after forwarding keeps the page from
// handling the same wheel event itself.
bool CEqEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == page_ && event->type() == QEvent::Wheel) {
        QWidget* focus = QApplication::focusWidget();
        const bool forwarded =
            focus && page_->isAncestorOf(focus) &&
            (qobject_cast<CXBmpSlider*>(focus) || focus->property("ctrlId").toInt() == eq_ids::kPanel);
        if (forwarded) {
            QCoreApplication::sendEvent(focus, event);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace dsptune
