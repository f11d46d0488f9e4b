/*
 * Creates a control row for each known source, then shows and stacks the ones in the list given to
 * the constructor. The source index links the parts: it is the position in the row and id tables,
 * the radio's group id and the argument of the session calls. User changes go straight to the
 * session, while refresh() carries values the other way. The two dialogs differ only in how the
 * source list is obtained and in the dialog id.
 */
#include "gui/inputs/dialog_music_input.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QWheelEvent>
#include <algorithm>

#include "core/settings/input_sources.h"
#include "core/state/session.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"音源设置", "Source setting"};

// The control ids of one source row.
struct RowIds {
    int radio, slider, value;
};
// Indexed by source. Radio and value ids run on from 1243 and 1267, but the slider ids do not:
// sources 5, 10, 11 and 13 break the sequence, so they cannot be computed from the index.
constexpr std::array<RowIds, kInputSourceCount> kRowIds{{
    {1243, 1257, 1267},
    {1244, 1258, 1268},
    {1245, 1259, 1269},
    {1246, 1260, 1270},
    {1247, 1261, 1271},
    {1248, 1049, 1272},
    {1249, 1262, 1273},
    {1250, 1263, 1274},
    {1251, 1264, 1275},
    {1252, 1265, 1276},
    {1253, 1054, 1277},
    {1254, 1052, 1278},
    {1255, 1266, 1279},
    {1256, 1053, 1280},
}};

constexpr int kMargin = 20;    // left and top edge of the first row
constexpr int kRowPitch = 35;  // from one shown row to the next
constexpr int kRowHeight = 26;
constexpr int kBottomSpace = 60;  // below the last row
constexpr int kGap = 10;          // between the controls of a row
constexpr int kSliderWidth = 220;

QString LevelText(int percent) {
    return QString::asprintf("%d%%", percent);
}

}  // namespace

CDialogMusicInput::CDialogMusicInput(Session& session, int layout, QWidget* parent)
    : CDialogMusicInput(session,
                        LayoutSources(layout, session.device.identity.modelName(),
                                      session.device.identity.protocolVersion()),
                        kDialogId, parent) {}

CDialogMusicInput::CDialogMusicInput(Session& session, const InputSources& shown, int dialogId,
                                     QWidget* parent)
    : QDialog(parent), session_(session), dialogId_(dialogId), radios_(new QButtonGroup(this)) {
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);
    // Rows are created for hidden sources too, so refresh() can walk them all without null checks.
    for (int i = 0; i < kInputSourceCount; ++i) createRow(i);
    placeRows(shown);
    // Only user clicks arrive here; checking a radio in refresh() does not select the source
    // again.
    connect(radios_, &QButtonGroup::idClicked, this, [this](int index) { SelectSource(session_, index); });
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CDialogMusicInput::retranslate);
    retranslate();
    refresh();
}

void CDialogMusicInput::createRow(int index) {
    const RowIds& ids = kRowIds[size_t(index)];
    Row& row = rows_[size_t(index)];
    row.radio = TagControl(new QRadioButton(QString::fromUtf8(DefaultSourceCaption(index)), this), ids.radio);
    radios_->addButton(row.radio, index);
    row.slider = new CXBmpSlider(ids.slider, Qt::Horizontal, this);
    row.slider->SetRange(0, kMaxSourceLevel);
    row.value = TagControl(new QLabel(this), ids.value);
    row.value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(row.slider, &CXBmpSlider::moved, this,
            [this, index](int position) { moveSlider(index, position); });
}

void CDialogMusicInput::placeRows(const InputSources& shown) {
    // The captions go in first because the radio column is as wide as the widest one shown.
    for (const InputSource& source : shown)
        rows_[size_t(source.index)].radio->setText(QString::fromStdString(source.caption));
    int radioWidth = 0;
    for (const InputSource& source : shown)
        radioWidth = std::max(radioWidth, rows_[size_t(source.index)].radio->sizeHint().width());
    // Measured on "-1000%", wider than any level from 0 to 100, so the text is not cut off as the
    // value changes.
    const int valueWidth = rows_[0].value->fontMetrics().horizontalAdvance(LevelText(-1000));
    const int sliderX = kMargin + radioWidth + kGap, valueX = sliderX + kSliderWidth + kGap;

    for (const Row& row : rows_) row.setVisible(false);
    int y = kMargin;
    for (const InputSource& source : shown) {
        const Row& row = rows_[size_t(source.index)];
        row.radio->setGeometry(kMargin, y, radioWidth, kRowHeight);
        row.slider->setGeometry(sliderX, y, kSliderWidth, kRowHeight);
        row.value->setGeometry(valueX, y, valueWidth, kRowHeight);
        row.setVisible(true);
        y += kRowPitch;
    }
    // y already stands one pitch below the last row. With three rows it is 20 + 3 * 35 = 125, so
    // the last row ends at 125 - 35 + 26 = 116 and the window is 176 high.
    const int lastBottom = y - kRowPitch + kRowHeight;
    setFixedSize(valueX + valueWidth + kMargin, lastBottom + kBottomSpace);
}

void CDialogMusicInput::Row::setVisible(bool visible) const {
    radio->setVisible(visible);
    slider->setVisible(visible);
    value->setVisible(visible);
}

// The slider is already at the new position, so only the session and the text need updating.
void CDialogMusicInput::moveSlider(int index, int position) {
    SetSourceLevel(session_, index, position);
    rows_[size_t(index)].value->setText(LevelText(position));
}

void CDialogMusicInput::refresh() {
    for (int i = 0; i < kInputSourceCount; ++i) {
        const Row& row = rows_[size_t(i)];
        const int level = SourceLevel(session_, i);
        // Only the slider is clamped. A stored level of 120 would put it at 100 while the text
        // reads 120%.
        row.slider->SetPos(std::clamp(level, 0, kMaxSourceLevel));
        row.value->setText(LevelText(level));
    }
    const int selected = SelectedSource(session_);
    // button() returns null when the selected source matches no radio; the other branch then
    // clears the old mark.
    if (QAbstractButton* radio = radios_->button(selected)) {
        radio->setChecked(true);
    } else if (QAbstractButton* checked = radios_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for that one call.
        radios_->setExclusive(false);
        checked->setChecked(false);
        radios_->setExclusive(true);
    }
}

void CDialogMusicInput::retranslate() {
    setWindowTitle(Tr(kTitle));
    // Uses the id passed to the constructor, so the derived dialog gets its own language table.
    apply_language_table(this, dialogId_);
}

void CDialogMusicInput::wheelEvent(QWheelEvent* event) {
    for (const Row& row : rows_) {
        // With no slider focused the loop finds no match and the dialog handles the turn as usual.
        if (row.slider != focusWidget()) continue;
        QApplication::sendEvent(row.slider, event);
        return;
    }
    QDialog::wheelEvent(event);
}

// kDialogId here is this class's own 542, which hides the base class's 512.
CDialogMusicInputSet::CDialogMusicInputSet(Session& session, QWidget* parent)
    : CDialogMusicInput(session, ExtrasSources(session.device.extras), kDialogId, parent) {}

}  // namespace dsptune
