// The microphone page's effect parameters: the nine-row list (1141) with its value slider (1000),
// value edit (1038) and parameter name (1124), and the echo type radios (1281, 1215).
#include <QButtonGroup>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QWheelEvent>

#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/eq/small_eq_panel.h"
#include "gui/inputs/dialog_music.h"
#include "gui/inputs/dialog_music_texts.h"
#include "gui/inputs/effect_parameters.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune {

using namespace music_page;

namespace {

// The last enumerator is the column count and sizes the arrays and the table.
enum EffectColumn { kNumberColumn, kNameColumn, kValueColumn, kEffectColumns };
constexpr std::array<int, kEffectColumns> kColumnWidths{50, 130, 80};
constexpr std::array<TextPair, kEffectColumns> kHeaders{
    {{"", " "}, {"参数名", "Parameter name"}, {"参数值", "Value"}}};
constexpr int kRowHeight = 21;

// Music shares channel B's green; its rows have no value text to colour.
QColor ListTextColour(int channel) {
    return channel == CDialogMusic::kChannelA ? QColor(0, 200, 255) : QColor(0, 255, 0);
}

// A new table has no items, so a cell is created on first use and the list then owns it. Later
// calls return the same item, and callers can set its text without a null check.
QTableWidgetItem* Cell(QTableWidget* list, int row, int column) {
    QTableWidgetItem* cell = list->item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        cell->setTextAlignment(column == kNameColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        list->setItem(row, column, cell);
    }
    return cell;
}

// The music channel has no effects: its rows show no values.
QString ValueText(int channel, int row, int value) {
    if (channel == CDialogMusic::kChannelMusic) return {};
    return QString::fromStdString(EffectValueText(row, value, LanguageIndex()));
}

}  // namespace

// Builds the list, the value controls and the echo radios without texts or values.
// retranslateEffects and refreshEffects fill them, so both must run after this method.
void CDialogMusic::createEffectControls() {
    effectList_ = new QTableWidget(kEffectRowCount, kEffectColumns, this);
    TagControl(effectList_, kEffectList);
    effectList_->verticalHeader()->hide();
    effectList_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    effectList_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    effectList_->horizontalHeader()->setHighlightSections(false);
    effectList_->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column < kEffectColumns; ++column)
        effectList_->setColumnWidth(column, kColumnWidths[size_t(column)]);
    effectList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    effectList_->setSelectionMode(QAbstractItemView::SingleSelection);
    effectList_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    effectList_->setTabKeyNavigation(false);  // Tab leaves the list; the arrows step the value
    effectList_->setShowGrid(true);
    // No scroll bars are needed because placeEffects makes the list tall enough for its header and
    // all its rows.
    effectList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    effectList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette colours = effectList_->palette();
    colours.setColor(QPalette::Base, QColor(20, 20, 20));
    // The lighter disabled base shows that the list is inactive while the music channel is chosen.
    colours.setColor(QPalette::Disabled, QPalette::Base, QColor(70, 70, 70));
    colours.setColor(QPalette::Highlight, QColor(40, 90, 140));
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(45, 70, 95));
    effectList_->setPalette(colours);
    effectList_->setStyleSheet(QStringLiteral("QTableWidget { gridline-color: #505050; }"));
    // Both objects are watched because key presses arrive at the list itself while wheel turns
    // arrive at its viewport.
    effectList_->installEventFilter(this);
    effectList_->viewport()->installEventFilter(this);
    // An empty selection becomes row -1. selectRow writes to the name label, slider and edit,
    // which are created further down, so nothing may select a row before they exist.
    connect(effectList_, &QTableWidget::itemSelectionChanged, this, [this] {
        const QModelIndexList rows = effectList_->selectionModel()->selectedRows();
        selectRow(rows.isEmpty() ? -1 : rows.first().row());
    });

    parameterName_ = new QLabel(this);
    TagControl(parameterName_, kParameterName);
    valueSlider_ = new CXBmpSlider(kValueSlider, Qt::Horizontal, this);
    connect(valueSlider_, &CXBmpSlider::moved, this, &CDialogMusic::changeEffectValue);
    valueEdit_ = new QLineEdit(this);
    TagControl(valueEdit_, kValueEdit);
    // The edit only displays the value; changes come from the slider, the arrow keys or the wheel.
    valueEdit_->setReadOnly(true);
    valueEdit_->setAlignment(Qt::AlignCenter);

    echoTypeLabel_ = new QLabel(this);
    TagControl(echoTypeLabel_, kEchoTypeLabel);
    echoMono_ = new QRadioButton(this);
    TagControl(echoMono_, kEchoMono);
    echoStereo_ = new QRadioButton(this);
    TagControl(echoStereo_, kEchoStereo);
    echoType_ = new QButtonGroup(this);
    // The group ids double as the parameter values: 0 is written for mono and 1 for stereo.
    echoType_->addButton(echoMono_, 0);
    echoType_->addButton(echoStereo_, 1);
    connect(echoType_, &QButtonGroup::idClicked, this, [this](int stereo) {
        // Music has no echo type of its own, so there is nothing to write for it.
        if (channel_ == kChannelMusic) return;
        SetParameter(session(), kEchoModule, kEffectChannels[size_t(channel_)].echoType, stereo);
    });
}

void CDialogMusic::retranslateEffects() {
    QStringList headers;
    for (const TextPair& header : kHeaders) headers << Tr(header);
    effectList_->setHorizontalHeaderLabels(headers);
    // setHorizontalHeaderLabels creates missing header items, so it has to run before this item is
    // fetched.
    effectList_->horizontalHeaderItem(kNameColumn)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int row = 0; row < kEffectRowCount; ++row)
        Cell(effectList_, row, kNameColumn)->setText(Tr(EffectRows()[size_t(row)].name));
    effectList_->setAccessibleName(Tr(kEffectListName));
    echoTypeLabel_->setText(Tr(kEchoTypeText));
    echoMono_->setText(Tr(kEchoMonoText));
    echoStereo_->setText(Tr(kEchoStereoText));
}

// The row's range on the slider, its value in the edit and on the slider (clamped), its name.
void CDialogMusic::selectRow(int row) {
    // A negative row is stored as well. It means no selection and makes changeEffectValue and the
    // key and wheel steps leave the values alone.
    row_ = row;
    if (row < 0) return;
    const EffectRow& r = EffectRows()[size_t(row)];
    const int value = EffectRowValue(session(), row, channel_);
    // The range is set before the position, so the value is placed against this row's limits and
    // not those of the row shown before.
    valueSlider_->SetRange(r.minimum, r.maximum);
    valueSlider_->SetPos(value);
    valueEdit_->setText(ValueText(channel_, row, value));
    parameterName_->setText(Tr(r.name));
    valueSlider_->setAccessibleName(Tr(r.name));
    valueEdit_->setAccessibleName(Tr(r.name));
}

// Shared end point for slider moves and for key and wheel steps. The value is clamped, written to
// the session and then shown in the slider, the cell and the edit. A step up from the maximum
// therefore writes the maximum again.
void CDialogMusic::changeEffectValue(int value) {
    if (row_ < 0 || channel_ == kChannelMusic) return;
    const EffectRow& r = EffectRows()[size_t(row_)];
    const int v = std::clamp(value, r.minimum, r.maximum);
    WriteEffectRow(session(), row_, channel_, v);
    // A key or wheel step has not moved the slider yet, and the next step starts from its
    // position.
    valueSlider_->SetPos(v);
    const QString text = ValueText(channel_, row_, v);
    Cell(effectList_, row_, kValueColumn)->setText(text);
    valueEdit_->setText(text);
}

// Rereads all rows from the session for the current channel, then restores the selected row and
// the echo type.
void CDialogMusic::refreshEffects() {
    const QColor colour = ListTextColour(channel_);
    for (int row = 0; row < kEffectRowCount; ++row) {
        Cell(effectList_, row, kNumberColumn)->setText(QString::asprintf("%d", row + 1));
        Cell(effectList_, row, kValueColumn)
            ->setText(ValueText(channel_, row, EffectRowValue(session(), row, channel_)));
        for (int column = 0; column < kEffectColumns; ++column)
            Cell(effectList_, row, column)->setForeground(colour);
    }
    if (row_ >= 0) {
        // Without the blocker a changed selection would call selectRow through the signal. The
        // direct call below runs once either way, also when the row was already selected and no
        // signal would come.
        const QSignalBlocker quiet(effectList_);
        effectList_->selectRow(row_);
    }
    selectRow(row_);
    // Music falls back to channel B's entry, which keeps the index valid; the radios are disabled
    // then. setChecked does not emit idClicked, so nothing is written back.
    const uint8_t echoType = kEffectChannels[channel_ == kChannelA ? 0 : 1].echoType;
    (session().shadows.Get(kEchoModule, echoType) != 0 ? echoStereo_ : echoMono_)->setChecked(true);
}

// The effect list and its value controls, the echo type and both thumbnails with their texts.
void CDialogMusic::enableEffects(bool enabled) {
    // The thumbnails and their labels are included, so createThumbnails must have run before the
    // first call.
    for (QWidget* control : std::initializer_list<QWidget*>{effectList_, valueSlider_, valueEdit_,
                                                            parameterName_, echoTypeLabel_, echoMono_,
                                                            echoStereo_, reverbThumbnail_, echoThumbnail_})
        control->setEnabled(enabled);
    for (QLabel* text : thumbnailTexts_) text->setEnabled(enabled);
}

// Turns arrow keys on the list and wheel turns on its viewport into steps of one. Left and Down
// lower the value, Right and Up raise it. Other keys and events go to the base class, so Tab still
// leaves the list.
bool CDialogMusic::eventFilter(QObject* watched, QEvent* event) {
    int step = 0;
    if (watched == effectList_ && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Left:
            case Qt::Key_Down:
                step = -1;
                break;
            case Qt::Key_Right:
            case Qt::Key_Up:
                step = 1;
                break;
            default:
                return CEditorPage::eventFilter(watched, event);
        }
    } else if (watched == effectList_->viewport() && event->type() == QEvent::Wheel) {
        // Only the sign counts: deltas of 120 and 240 both give one step. A purely sideways turn
        // gives 0 and changes nothing.
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    } else {
        return CEditorPage::eventFilter(watched, event);
    }
    // The arrows and the wheel step the value instead of moving the selection or scrolling.
    if (step != 0 && row_ >= 0) changeEffectValue(valueSlider_->Pos() + step);
    // The event is consumed even when no value changed, so the list does not act on it either.
    return true;
}

void CDialogMusic::placeEffects(int x, int y) {
    // Three equal buttons with two gaps of 5. A column 260 wide would give (260 - 10) / 3 = 83,
    // with the buttons at x + 0, 88 and 176; the division can leave up to two pixels over at the
    // right.
    const int buttonWidth = (kEffectColumnWidth - 2 * 5) / 3;
    for (int c = 0; c < 3; ++c)
        channelButton_[size_t(c)]->setGeometry(x + c * (buttonWidth + 5), y, buttonWidth, 30);
    const int listTop = y + 30 + kGap;
    // Header plus nine rows of 21, which is 189, plus 4 extra pixels.
    const int listHeight =
        effectList_->horizontalHeader()->sizeHint().height() + kEffectRowCount * kRowHeight + 4;
    effectList_->setGeometry(x, listTop, kEffectColumnWidth, listHeight);
    // Measured up from the bottom of the strip rather than down from the list, so the value row
    // ends level with the strip whatever the header height.
    const int rowTop = y + kStripHeight - 24;
    parameterName_->setGeometry(x, rowTop, 100, 24);
    valueSlider_->setGeometry(x + 102, rowTop, 104, 24);
    valueEdit_->setGeometry(x + 210, rowTop, kEffectColumnWidth - 210, 24);
}

}  // namespace dsptune
