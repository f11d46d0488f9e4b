/*
 * Lets the user set one dimmer plug's level and asks the owner to carry it out through
 * setRequested(); this window sends nothing to the device itself. While the slider is dragged just
 * the label follows, and the request goes out on release. The Off and Max buttons move the slider
 * first and then take the same way through send(), which reads the position from the slider, so
 * the slider is the one place the value is kept.
 */
#include "gui/plugs/dlg_zwave_light.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_style.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"电压控制: ", "Voltage: "};
constexpr TextPair kMaxText{"最大", "Max"};
constexpr TextPair kCaption{"电压:", "Voltage:"};
constexpr TextPair kTip{"提示：松开滑动条后设置灯光亮度", "Tip：Release drag to set value"};
// One text for each label in warnings_, in the same order; retranslate() pairs them by index.
constexpr TextPair kWarnings[3]{
    {"警告", "Warning"},
    {"      某些设备无法工作在低电压状态，可能损坏设备",
     "Be sure work voltage of your device is adjustable."},
    {"请您确保此插座上的设备允许调节电压", ""},
};
constexpr char kSettingText[] = "正在设置……";
constexpr int kSliderWidth = 260;
constexpr int kValueWidth = 48;

}  // namespace

// Qt::Window makes this a window of its own even with a parent, which still owns it and deletes
// it.
CDlgZwaveLight::CDlgZwaveLight(int node, const QString& name, int value, QWidget* parent)
    : QWidget(parent, Qt::Window),
      node_(node),
      name_(name),
      slider_(new CXBmpSlider(plug_ids::kVoltageSlider, Qt::Horizontal, this)),
      value_(TagControl(new QLabel(this), plug_ids::kVoltageValue)),
      caption_(TagControl(new QLabel(this), plug_ids::kVoltageLabel)),
      tip_(TagControl(new QLabel(this), plug_ids::kVoltageTip)),
      warnings_{TagControl(new QLabel(this), plug_ids::kWarning1),
                TagControl(new QLabel(this), plug_ids::kWarning2),
                TagControl(new QLabel(this), plug_ids::kWarning3)},
      off_(TagControl(new QPushButton(this), plug_ids::kVoltageOff)),
      max_(TagControl(new QPushButton(this), plug_ids::kVoltageMax)) {
    SetSmallWindowBackground(this);
    slider_->SetRange(0, kMaximum);
    slider_->SetPos(value);
    slider_->setMinimumWidth(kSliderWidth);
    value_->setMinimumWidth(kValueWidth);
    QPalette red = palette();
    red.setColor(QPalette::WindowText, QColor(255, 0, 0));
    for (QLabel* warning : warnings_) warning->setPalette(red);
    for (QPushButton* button : {off_, max_}) button->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(caption_);
    row->addWidget(slider_, 1);
    row->addWidget(value_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(off_);
    buttons->addStretch();
    buttons->addWidget(max_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->addWidget(tip_);
    for (QLabel* warning : warnings_) layout->addWidget(warning);

    // Dragging from 10 to 60 updates the label at each move but makes a single request, for 60,
    // when the slider is let go.
    connect(slider_, &CXBmpSlider::moved, this,
            [this](int position) { value_->setText(ValueText(position)); });
    connect(slider_, &CXBmpSlider::released, this, &CDlgZwaveLight::send);
    // The slider is set before send(), which reads its position, and the label is written here
    // directly rather than left to the moved signal.
    connect(off_, &QPushButton::clicked, this, [this] {
        slider_->SetPos(0);
        value_->setText(ValueText(0));
        send();
    });
    connect(max_, &QPushButton::clicked, this, [this] {
        slider_->SetPos(kMaximum);
        value_->setText(ValueText(kMaximum));
        send();
    });
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CDlgZwaveLight::retranslate);
    retranslate();
}

int CDlgZwaveLight::position() const {
    return slider_->Pos();
}

// Takes the first text of each pair whatever the language, so 0 and 99 read the same in both; 45
// gives 45%. The second percent sign in the pattern is literal, as no digit follows it.
QString CDlgZwaveLight::ValueText(int value) {
    if (value == 0) return QString::fromUtf8(plug_texts::kOff[0]);
    if (value == kMaximum) return QString::fromUtf8(kMaxText[0]);
    return QStringLiteral("%1%").arg(value);
}

// Changes where the next request goes and sends nothing itself. retranslate() is called for the
// title, which contains the name.
void CDlgZwaveLight::retarget(int node, const QString& name) {
    node_ = node;
    name_ = name;
    retranslate();
}

void CDlgZwaveLight::retranslate() {
    off_->setText(Tr(plug_texts::kOff));
    max_->setText(Tr(kMaxText));
    caption_->setText(Tr(kCaption));
    tip_->setText(Tr(kTip));
    for (size_t i = 0; i < std::size(warnings_); ++i) warnings_[i]->setText(Tr(kWarnings[i]));
    // The value label and the title are written after the table, since they depend on the slider
    // and the plug and no fixed caption may replace them.
    apply_language_table(this, plug_ids::kDimmerWindow);
    value_->setText(ValueText(slider_->Pos()));
    setWindowTitle(Tr(kTitle) + name_);
}

// Uses the node held at this moment, so after retarget() the request goes to the new plug. The
// progress text is the same in both languages.
void CDlgZwaveLight::send() {
    emit setRequested(node_, slider_->Pos(), QString::fromUtf8(kSettingText));
}

}  // namespace dsptune
