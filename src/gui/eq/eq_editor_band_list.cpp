/*
 * Shows one row per band and turns in-place edits into signals, leaving their meaning to whoever
 * is connected. The delegate opens a drop-down or a text field and hands the result back through
 * typeEntered or valuesEntered. A chosen type is only signalled, whereas a number is first put
 * into its cell so that the receiver can read the whole row with CellText. The receiver is
 * expected to answer with WriteRow, which replaces the typed text by the formatted values.
 */
#include "gui/eq/eq_editor_band_list.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <array>

#include "core/dsp/filter_code.h"
#include "gui/eq/eq_editor_ids.h"

namespace dsptune {

namespace {

// Indexed by column, like kHeaders. The first width is not applied, since the constructor hides
// column 0 and sets widths from column 1 on.
constexpr std::array<int, CEqBandList::kColumnCount> kColumnWidths{0, 30, 55, 60, 60, 50};
constexpr std::array<TextPair, CEqBandList::kColumnCount> kHeaders{{
    {"", ""},
    {"", ""},
    {"类型", "Type"},
    {"增益", "Gain"},
    {"频率", "Freq"},
    {"Q值", "Q"},
}};

// A code without a name gives an empty string, which leaves the type cell blank.
QString TypeName(int type, int language) {
    const auto name = FilterCodeName(type);
    return name ? eq_ids::TextFor(*name, language) : QString();
}

// In-place editors: a drop-down with the five band types (free text may be typed; the editor compares
// it with the type names) and plain text editors for the numbers.
class BandListDelegate : public QStyledItemDelegate {
  public:
    // The list is also the parent, so it deletes the delegate and list_ stays valid for the
    // delegate's lifetime.
    explicit BandListDelegate(CEqBandList* list) : QStyledItemDelegate(list), list_(list) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex& index) const override {
        if (index.column() == CEqBandList::kTypeColumn) {
            auto* combo = new QComboBox(parent);
            combo->setEditable(true);
            combo->setInsertPolicy(QComboBox::NoInsert);
            combo->setCompleter(nullptr);  // the text is taken exactly as typed
            for (int type = kFilterPeq; type < kUserFilterCodes; ++type)
                combo->addItem(TypeName(type, list_->Language()));
            // A type picked from the list takes effect at once.
            QAbstractItemDelegate* self = list_->itemDelegate();
            // The signals need a non-const delegate and createEditor is const, so self, the list's
            // own delegate, emits them. The commit must precede the close, because the view reads
            // the combo's text during commitData and closing discards the editor.
            connect(combo, &QComboBox::activated, self, [self, combo] {
                emit self->commitData(combo);
                emit self->closeEditor(combo);
            });
            return combo;
        }
        if (index.column() >= CEqBandList::kGainColumn) return new QLineEdit(parent);
        return nullptr;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        const QString text = index.data().toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const int entry = combo->findText(text);
            if (entry >= 0) combo->setCurrentIndex(entry);  // the arrows step from the shown type
            // Set after the index so that a text with no matching entry is still shown as it
            // stands in the cell.
            combo->setCurrentText(text);
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            // With the old text selected, typing replaces it at once.
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // The model stays untouched, so a text that matches no type leaves the cell as it was.
            emit list_->typeEntered(index.row(), combo->currentText());
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            // The cell must be updated before the signal, because the receiver reads its values
            // from the cells and not from the editor.
            model->setData(index, line->text());
            emit list_->valuesEntered(index.row());
        }
    }

  private:
    CEqBandList* list_;
};

}  // namespace

CEqBandList::CEqBandList(QWidget* parent) : QTableWidget(0, kColumnCount, parent) {
    TagControl(this, eq_ids::kBandList);
    setItemDelegate(new BandListDelegate(this));
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed);
    setTabKeyNavigation(false);  // Tab leaves the list
    setAccessibleName(QStringLiteral("EQ bands"));
    verticalHeader()->hide();
    setColumnHidden(0, true);
    for (int column = 1; column < kColumnCount; ++column)
        setColumnWidth(column, kColumnWidths[size_t(column)]);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(20, 20, 20));
    setPalette(colours);
    SetLanguage(LanguageIndex());
}

// Only the headers change here. Type names already in the rows stay in the earlier language until
// the rows are written again.
void CEqBandList::SetLanguage(int language) {
    language_ = language == 1 ? 1 : 0;
    QStringList headers;
    for (const TextPair& header : kHeaders) headers << eq_ids::TextFor(header, language_);
    setHorizontalHeaderLabels(headers);
}

void CEqBandList::SetTextColour(const QColor& colour) {
    // Kept for cells that SetCell creates later, while the loop recolours those already there.
    textColour_ = colour;
    for (int row = 0; row < rowCount(); ++row)
        for (int column = 0; column < kColumnCount; ++column)
            if (QTableWidgetItem* cell = item(row, column)) cell->setForeground(colour);
}

// Colour, alignment and flags are set only when the cell is created, and later calls change just
// the text. The table owns the cell after setItem. The hidden column and the number column are
// made read-only.
void CEqBandList::SetCell(int row, int column, const QString& text) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setForeground(textColour_);
        if (column == kNumberColumn) cell->setTextAlignment(Qt::AlignCenter);
        if (column <= kNumberColumn) cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        setItem(row, column, cell);
    }
    cell->setText(text);
}

// Every row is reset to its start texts, including rows that already existed, and a smaller count
// deletes the surplus rows with their cells.
void CEqBandList::CreateRows(std::span<const int> defaultFrequencies) {
    setRowCount(int(defaultFrequencies.size()));
    for (int row = 0; row < rowCount(); ++row) {
        SetCell(row, 0, QString::number(row));
        SetCell(row, kNumberColumn, QString::number(row + 1));
        SetCell(row, kTypeColumn, TypeName(kFilterPeq, language_));
        SetCell(row, kGainColumn, QStringLiteral("0.0dB"));
        SetCell(row, kFrequencyColumn, QString::asprintf("%dHz", defaultFrequencies[size_t(row)]));
        SetCell(row, kQColumn, QStringLiteral("1.414"));
    }
}

void CEqBandList::WriteRow(int row, int displayedType, const EqBandRecord& band) {
    // Callers may pass rows beyond the list, as the sections of a composite band are written by
    // the same loop as the band itself.
    if (row < 0 || row >= rowCount()) return;
    SetCell(row, kNumberColumn, QString::asprintf("%d", row + 1));
    SetCell(row, kTypeColumn, TypeName(displayedType, language_));
    // The sign is always shown, so a gain of 3 reads "+3.0dB". Frequency and Q are rounded for
    // display too: 99.6 becomes "100Hz" and 1.414 becomes "1.41".
    SetCell(row, kGainColumn, QString::asprintf("%+-.1fdB", band.gainDb));
    SetCell(row, kFrequencyColumn, QString::asprintf("%.0fHz", band.freqHz));
    SetCell(row, kQColumn, QString::asprintf("%.2f", band.q));
}

// A cell that does not exist reads as empty text.
QString CEqBandList::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text() : QString();
}

}  // namespace dsptune
