/*
 * Builds the controls for one band and passes values both ways. Refresh writes a band into the
 * edits, sliders and radios; user actions leave as signals, after which the receiver reads the raw
 * texts through GainText, FrequencyText and QText. No band record is kept here, so the controls
 * show the last Refresh plus whatever the user has entered since.
 */
#include "gui/eq/eq_editor_detail.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>

#include "core/dsp/crossover_family.h"
#include "core/dsp/filter_code.h"
#include "gui/eq/eq_editor_ids.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune {

namespace {

using namespace eq_ids;

constexpr TextPair kTypeGroupCaption{"类型", "EQ Type"};
constexpr TextPair kCrossoverCaption{"类型", "Type"};
constexpr std::array<TextPair, 3> kValueCaptions{{{"频率", "F"}, {"增益", "Gain"}, {"Q值", "Q"}}};
// Slider positions in hundredths of Q: 3000 is 30.00, 200 is 2.00 and 10 is 0.10.
constexpr int kPeqQMaximum = 3000, kShapeQMaximum = 200, kQMinimum = 10;

// The plus flag prints a sign on positive values too: 3 gives "+3.0dB" and 0 gives "+0.0dB".
QString FormatGain(double db) {
    return QString::asprintf("%+-.1fdB", db);
}
QString FormatQ(double q) {
    return QString::asprintf("%.2f", q);
}

// Room for the widest text an edit shows: its text, the frame and the edit's inner margins.
void FitEditTo(QLineEdit* edit, const QString& widest) {
    constexpr int kFrameAndMargins = 8;
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + kFrameAndMargins);
}

// Only a changed text is set: an edit repaints on every setText.
void ShowText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text) edit->setText(text);
}

bool HasGain(int type) {
    return type == kFilterPeq || type == kFilterLowShelf || type == kFilterHighShelf;
}

}  // namespace

// SetLanguage runs last because it writes captions on the groups, radios and crossover label,
// which must all exist by then. Qt's parent links own the controls, so there is no destructor
// work.
CEqBandDetail::CEqBandDetail(QWidget* parent) : QWidget(parent) {
    number_ = new QLabel(this);
    TagControl(number_, kBandNumber);
    QFont numberFont(QStringLiteral("Arial"));
    numberFont.setPixelSize(24);
    numberFont.setBold(true);
    number_->setFont(numberFont);
    QPalette numberColours = number_->palette();
    numberColours.setColor(QPalette::WindowText, QColor(20, 200, 20));
    number_->setPalette(numberColours);
    number_->setAlignment(Qt::AlignCenter);

    typeGroup_ = new QGroupBox(this);
    TagControl(typeGroup_, kTypeGroup);
    typeButtons_ = new QButtonGroup(this);
    auto* typeLayout = new QVBoxLayout(typeGroup_);
    for (int type = kFilterPeq; type <= kFilterHighShelf; ++type) {
        QRadioButton* radio = new QRadioButton(typeGroup_);
        TagControl(radio, kFirstTypeRadio + type - 1);
        // The button id is the type code itself, so idClicked delivers the type directly and
        // Refresh can find the radio by type. Type 1 gets control id 1204 and radios_[0].
        typeButtons_->addButton(radio, type);
        typeLayout->addWidget(radio);
        radios_[size_t(type - 1)] = radio;
    }
    // idClicked comes from clicks and not from setChecked, so Refresh can check a radio without
    // reporting a type change.
    connect(typeButtons_, &QButtonGroup::idClicked, this, &CEqBandDetail::typeClicked);

    // A slider move shows the value in the column's edit box, formatted by the column.
    using SliderText = QString (*)(int position);
    // Builds one titled column and hands the new slider and edit back through the reference
    // parameters, which are the class members. The index must match the order of kValueCaptions
    // and of the columns array in SetLanguage: 0 frequency, 1 gain, 2 Q.
    auto valueColumn = [this](int index, int groupId, CXBmpSlider*& slider, int sliderId, QLineEdit*& edit,
                              int editId, int minimum, int maximum, SliderText text) {
        QGroupBox* group = new QGroupBox(this);
        TagControl(group, groupId);
        valueGroups_[size_t(index)] = group;
        slider = new CXBmpSlider(sliderId, Qt::Vertical, group);
        slider->SetRange(minimum, maximum);
        edit = new QLineEdit(group);
        TagControl(edit, editId);
        // The text is set before the signal, so a receiver that reads the edits already sees the
        // moved value. The lambda copies the edit pointer, which is valid here because the edit
        // was created above.
        connect(slider, &CXBmpSlider::moved, this, [this, edit, text](int position) {
            edit->setText(text(position));
            emit editsEntered();
        });
        // Lets eventFilter see the Enter key released in this edit.
        edit->installEventFilter(this);
        auto* layout = new QVBoxLayout(group);
        layout->setContentsMargins(2, layout->contentsMargins().top(), 2, layout->contentsMargins().bottom());
        layout->addWidget(slider, 1, Qt::AlignHCenter);
        layout->addWidget(edit);
        return group;
    };
    QGroupBox* f =
        valueColumn(0, kFrequencyGroup, frequencySlider_, kFrequencySlider, frequencyEdit_, kFrequencyEdit,
                    20, 20000, [](int position) { return QString::asprintf("%dHz", position); });
    // Gain positions are tenths of a dB: 35 shows as "+3.5dB", and the ends are -15 and +15 dB.
    QGroupBox* g = valueColumn(1, kGainGroup, gainSlider_, kGainSlider, gainEdit_, kGainEdit, -150, 150,
                               [](int position) { return FormatGain(position / 10.0); });
    // Starts with the wide PEQ range; Refresh narrows it for the other types.
    QGroupBox* q = valueColumn(2, kQGroup, qSlider_, kQSlider, qEdit_, kQEdit, kQMinimum, kPeqQMaximum,
                               [](int position) { return FormatQ(position / 100.0); });

    // Each edit is sized for the longest text at its limits: "20000Hz", "-15.0dB" and "30.00".
    FitEditTo(frequencyEdit_, QStringLiteral("20000Hz"));
    FitEditTo(gainEdit_, FormatGain(-15));
    FitEditTo(qEdit_, FormatQ(30));

    auto* left = new QVBoxLayout;
    left->addWidget(number_);
    left->addWidget(typeGroup_);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    for (QGroupBox* group : {f, g, q}) columns->addWidget(group, 1);

    crossoverLabel_ = TagControl(new QLabel(this), kCrossoverLabel);
    crossover_ = TagControl(new QComboBox(this), kCrossoverList);
    // An entry's index serves as the family number in crossoverChosen and ShowCrossover, so the
    // table's order must stay the family order.
    for (const CrossoverFamily& family : kCrossoverFamilies)
        crossover_->addItem(QString::fromUtf8(family.name));
    // activated fires on a user's choice only, so setCurrentIndex in ShowCrossover reports nothing
    // back.
    connect(crossover_, &QComboBox::activated, this, &CEqBandDetail::crossoverChosen);
    auto* crossoverRow = new QHBoxLayout;
    crossoverRow->addWidget(crossoverLabel_);
    crossoverRow->addWidget(crossover_, 1);
    ShowCrossover(std::nullopt);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    layout->addLayout(columns, 1);
    layout->addLayout(crossoverRow);
    SetLanguage(LanguageIndex());
}

void CEqBandDetail::SetLanguage(int language) {
    language_ = language;
    typeGroup_->setTitle(TextFor(kTypeGroupCaption, language));
    // Same order as valueGroups_, so each slider and edit takes its own group's title as
    // accessible name; neither has a label of its own.
    const std::array<std::pair<QWidget*, QWidget*>, 3> columns{
        {{frequencySlider_, frequencyEdit_}, {gainSlider_, gainEdit_}, {qSlider_, qEdit_}}};
    for (size_t i = 0; i < valueGroups_.size(); ++i) {
        valueGroups_[i]->setTitle(TextFor(kValueCaptions[i], language));
        columns[i].first->setAccessibleName(valueGroups_[i]->title());
        columns[i].second->setAccessibleName(valueGroups_[i]->title());
    }
    for (int type = kFilterPeq; type <= kFilterHighShelf; ++type)
        radios_[size_t(type - 1)]->setText(TextFor(*FilterCodeName(type), language));
    crossoverLabel_->setText(TextFor(kCrossoverCaption, language));
}

void CEqBandDetail::SetBandNumber(int band) {
    number_->setText(QString::number(band + 1));
}

void CEqBandDetail::Refresh(int displayedType, const EqBandRecord& band) {
    ShowText(gainEdit_, FormatGain(band.gainDb));
    // Rounds to the nearest tenth as the text does: 3.26 dB shows "+3.3dB" at position 33, where
    // truncation would give 32.
    gainSlider_->SetPos(int(std::lround(band.gainDb * 10)));
    ShowText(frequencyEdit_, QString::asprintf("%.0fHz", band.freqHz));
    frequencySlider_->SetPos(int(band.freqHz));
    // The range must change before the position is set. For a PEQ with Q 5 the position is 500,
    // which the 10..200 range left by a shelf would clamp to 200.
    qSlider_->SetRange(kQMinimum, displayedType == kFilterPeq ? kPeqQMaximum : kShapeQMaximum);
    ShowText(qEdit_, FormatQ(band.q));
    qSlider_->SetPos(int(std::lround(band.q * 100)));

    QAbstractButton* checked = typeButtons_->button(displayedType);
    if (checked) {
        checked->setChecked(true);
    } else if (typeButtons_->checkedButton()) {  // type 0 or a fixed-shape code: no radio
        // An exclusive group doesn't let its checked button be unchecked, so exclusivity is lifted
        // while the radios are cleared and then restored.
        typeButtons_->setExclusive(false);
        for (QRadioButton* radio : radios_) radio->setChecked(false);
        typeButtons_->setExclusive(true);
    }
    gainSlider_->setEnabled(HasGain(displayedType));
    gainEdit_->setEnabled(HasGain(displayedType));
}

void CEqBandDetail::ShowCrossover(std::optional<int> family) {
    // Without a family the old entry stays selected but hidden.
    if (family) crossover_->setCurrentIndex(*family);
    crossoverLabel_->setVisible(family.has_value());
    crossover_->setVisible(family.has_value());
}

QString CEqBandDetail::GainText() const {
    return gainEdit_->text();
}
QString CEqBandDetail::FrequencyText() const {
    return frequencyEdit_->text();
}
QString CEqBandDetail::QText() const {
    return qEdit_->text();
}

// Both the main Return key and the keypad's Enter count. The event is passed on to the base class,
// so the edit still handles it. Leaving an edit without Enter reports nothing.
bool CEqBandDetail::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) emit editsEntered();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace dsptune
