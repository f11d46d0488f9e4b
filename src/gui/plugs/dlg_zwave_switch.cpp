/*
 * Builds a small two-button window that switches one plug but sends nothing itself: a click emits
 * setRequested with the stored node, the value and the wait dialog's text. The constructor lays
 * out the controls and ends with retranslate, which runs again on each language change and from
 * retarget.
 */
#include "gui/plugs/dlg_zwave_switch.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "gui/plugs/plug_icons.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_style.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"开关控制: ", "Switch: "};
// The wait dialog's texts read the same in both languages.
constexpr char kOnText[] = "设备开启操作";
constexpr char kOffText[] = "设备关闭操作";

}  // namespace

CDlgZwaveSwitch::CDlgZwaveSwitch(int node, const QString& name, QWidget* parent)
    : QWidget(parent, Qt::Window),
      node_(node),
      name_(name),
      on_(PlugImageButton(PlugIcon::kPowerOn, plug_ids::kSwitchOn, this)),
      off_(PlugImageButton(PlugIcon::kPowerOff, plug_ids::kSwitchOff, this)),
      onLabel_(TagControl(new QLabel(this), plug_ids::kSwitchOnLabel)),
      offLabel_(TagControl(new QLabel(this), plug_ids::kSwitchOffLabel)) {
    SetSmallWindowBackground(this);
    auto* layout = new QGridLayout(this);
    // Locks the window to its size hint, which follows the label texts when the language changes.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setHorizontalSpacing(40);
    layout->addWidget(on_, 0, 0, Qt::AlignHCenter);
    layout->addWidget(off_, 0, 1, Qt::AlignHCenter);
    layout->addWidget(onLabel_, 1, 0, Qt::AlignHCenter);
    layout->addWidget(offLabel_, 1, 1, Qt::AlignHCenter);
    // The lambda reads node_ at the click, so after retarget the same connection addresses the new
    // plug.
    connect(on_, &QToolButton::clicked, this,
            [this] { emit setRequested(node_, kOnValue, QString::fromUtf8(kOnText)); });
    connect(off_, &QToolButton::clicked, this,
            [this] { emit setRequested(node_, kOffValue, QString::fromUtf8(kOffText)); });
    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CDlgZwaveSwitch::retranslate);
    retranslate();
}

void CDlgZwaveSwitch::retarget(int node, const QString& name) {
    node_ = node;
    name_ = name;
    retranslate();
}

void CDlgZwaveSwitch::retranslate() {
    onLabel_->setText(Tr(plug_texts::kOn));
    offLabel_->setText(Tr(plug_texts::kOff));
    apply_language_table(this, plug_ids::kSwitchWindow);
    // Set after the language table, so the title ends with the plug's name whatever the table
    // does; a plug named Lamp gives "Switch: Lamp" in English.
    setWindowTitle(Tr(kTitle) + name_);
}

}  // namespace dsptune
