#pragma once
// The EQ editor's band list (control 1139): one row per band with number, type, gain, frequency and Q,
// edited in place (a drop-down for the type, text editors for the numbers). The list only shows values
// and reports what was entered; the editor decides what an entry changes.
#include <QTableWidget>
#include <span>

#include "core/dsp/band_record.h"

namespace dsptune {

class CEqBandList : public QTableWidget {
    Q_OBJECT
  public:
    // Column 0 is the hidden key column.
    enum Column { kNumberColumn = 1, kTypeColumn, kGainColumn, kFrequencyColumn, kQColumn, kColumnCount };

    explicit CEqBandList(QWidget* parent = nullptr);

    // Headers, type names and the drop-down's entries; rows are rewritten by the owner.
    void SetLanguage(int language);
    int Language() const { return language_; }
    void SetTextColour(const QColor& colour);

    // One row per band with the start texts: PEQ, "0.0dB", the default frequency as "%dHz", "1.414".
    void CreateRows(std::span<const int> defaultFrequencies);
    // Type name by the displayed type 0..5 (none for other codes), "%+-.1fdB", "%.0fHz", "%.2f".
    void WriteRow(int row, int displayedType, const EqBandRecord& band);
    QString CellText(int row, int column) const;

  signals:
    // The type cell's editor closed with this text (the cell keeps its old text).
    void typeEntered(int row, const QString& text);
    // A gain, frequency or Q cell took a new text.
    void valuesEntered(int row);

  private:
    void SetCell(int row, int column, const QString& text);

    int language_ = 0;
    QColor textColour_{0, 200, 255};
};

}  // namespace dsptune
