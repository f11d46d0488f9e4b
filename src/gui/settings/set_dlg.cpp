/*
 * Builds the machine settings window and connects its controls to the session's edited copy of the
 * settings. The constructor creates the groups, copies the applied settings over the edited ones
 * and then fills in the captions and states. After that the save mode, lock, power-on, HDMI and
 * route controls write straight into machineEdited, while the volume sliders and their check boxes
 * go through handlers that take the channel. The factory buttons do not edit anything here; they
 * emit a request with the slot.
 */
#include "gui/settings/set_dlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/settings/machine_settings.h"
#include "core/state/session.h"
#include "gui/settings/set_dlg_ids.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

using namespace set_dlg;

constexpr TextPair kTitle{"机器设置", "Machine Set"};
constexpr int kSliderMinimumWidth = 160;
constexpr int kSliderHeight = 26;

// Creates the control as a child of parent, which then owns it, and returns it with its own type
// so that it can be stored or added to a layout directly.
template <class Control>
Control* Tagged(QWidget* parent, int id) {
    return TagControl(new Control(parent), id);
}

}  // namespace

CSetDlg::CSetDlg(Session& session, QWidget* parent) : QDialog(parent), session_(session) {
    setWindowTitle(Tr(kTitle));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    background.setColor(QPalette::Base, QColor(240, 250, 255));
    setPalette(background);

    auto* page = new QVBoxLayout(this);
    page->setSizeConstraint(QLayout::SetFixedSize);  // the size the captions of the language need
    page->addWidget(createVolumeGroup());
    auto* middle = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(createSaveModeGroup());
    left->addWidget(createPowerOnGroup());
    left->addWidget(createLockGroup());
    auto* right = new QVBoxLayout;
    right->addWidget(createRouteGroup());
    right->addWidget(createHdmiGroup());
    right->addStretch(1);
    middle->addLayout(left);
    middle->addLayout(right);
    page->addLayout(middle);
    page->addWidget(createFactoryGroup());

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* apply = Tagged<QPushButton>(this, kApply);
    auto* cancel = Tagged<QPushButton>(this, kCancel);
    // Enter triggers Apply unless the focused button handles the key itself.
    apply->setDefault(true);
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    page->addLayout(buttons);
    connect(apply, &QPushButton::clicked, this, &CSetDlg::apply);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);

    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this, &CSetDlg::retranslate);
    // The edits start from what the processor holds (before its first read the edited copy is blank).
    session_.device.machineEdited = session_.device.machineApplied;
    retranslate();
    refresh();
}

// The channels interleave because each one uses its first row and the row two below: microphone
// takes rows 0 and 2, music rows 1 and 3. Both start volumes so stand above both maximums. Column
// 1 holds the sliders and takes the spare width.
QGroupBox* CSetDlg::createVolumeGroup() {
    auto* group = Tagged<QGroupBox>(this, kStartGroup);
    auto* grid = new QGridLayout(group);
    addVolumeRows(VolumeChannel::kMicrophone, grid, 0);
    addVolumeRows(VolumeChannel::kMusic, grid, 1);
    grid->setColumnStretch(1, 1);
    return group;
}

// The start volume in row firstRow, the maximum two rows below it.
void CSetDlg::addVolumeRows(VolumeChannel channel, QGridLayout* grid, int firstRow) {
    const bool mic = channel == VolumeChannel::kMicrophone;
    QWidget* group = grid->parentWidget();
    // A reference, so the controls created below are stored in the channel's own record, where
    // later code finds them by channel. The caption of the maximum is not kept there.
    VolumeRows& r = rows(channel);
    r.startCaption = Tagged<QLabel>(group, mic ? kMicStartCaption : kMusicStartCaption);
    r.start = new CXBmpSlider(mic ? kMicStartSlider : kMusicStartSlider, Qt::Horizontal, group);
    r.startValue = Tagged<QLabel>(group, mic ? kMicStartValue : kMusicStartValue);
    r.enable = Tagged<QCheckBox>(group, mic ? kMicEnable : kMusicEnable);
    auto* maxCaption = Tagged<QLabel>(group, mic ? kMicMaxCaption : kMusicMaxCaption);
    r.maximum = new CXBmpSlider(mic ? kMicMaxSlider : kMusicMaxSlider, Qt::Horizontal, group);
    // The lowest maximum is 1, not 0. The start slider gets no range here.
    r.maximum->SetRange(1, kMaxVolumeLimit);
    r.maximumValue = Tagged<QLabel>(group, mic ? kMicMaxValue : kMusicMaxValue);
    for (CXBmpSlider* slider : {r.start, r.maximum})
        slider->setMinimumSize(kSliderMinimumWidth, kSliderHeight);
    for (QLabel* value : {r.startValue, r.maximumValue})
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const int maxRow = firstRow + 2;
    grid->addWidget(r.startCaption, firstRow, 0);
    grid->addWidget(r.start, firstRow, 1);
    grid->addWidget(r.startValue, firstRow, 2);
    grid->addWidget(r.enable, firstRow, 3);
    grid->addWidget(maxCaption, maxRow, 0);
    grid->addWidget(r.maximum, maxRow, 1);
    grid->addWidget(r.maximumValue, maxRow, 2);

    // The channel is captured by value, so one set of handlers serves both channels and the
    // connections stay valid after this method returns.
    connect(r.start, &CXBmpSlider::moved, this, [this, channel](int p) { startMoved(channel, p); });
    connect(r.maximum, &CXBmpSlider::moved, this, [this, channel](int p) { maximumMoved(channel, p); });
    // clicked comes from the user's action and not from setChecked, so setting the box from code
    // does not run the handler. The same holds for the other check boxes and radio buttons of this
    // window.
    connect(r.enable, &QCheckBox::clicked, this, [this, channel](bool on) { enableToggled(channel, on); });
}

QGroupBox* CSetDlg::createSaveModeGroup() {
    auto* group = Tagged<QGroupBox>(this, kSaveModeGroup);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(Tagged<QLabel>(group, kSaveModeCaption));
    // Both radio buttons have the group box as parent, which makes them exclusive without a
    // QButtonGroup.
    byPower_ = Tagged<QRadioButton>(group, kByPower);
    byMode_ = Tagged<QRadioButton>(group, kByMode);
    layout->addWidget(byPower_);
    layout->addWidget(byMode_);
    layout->addStretch(1);
    connect(byPower_, &QRadioButton::clicked, this,
            [this] { SetSaveMode(session_.device.machineEdited, SaveMode::kByPower); });
    connect(byMode_, &QRadioButton::clicked, this,
            [this] { SetSaveMode(session_.device.machineEdited, SaveMode::kByMode); });
    return group;
}

QGroupBox* CSetDlg::createLockGroup() {
    auto* group = Tagged<QGroupBox>(this, kLockGroup);
    auto* layout = new QHBoxLayout(group);
    lock_ = Tagged<QCheckBox>(group, kLockPanel);
    layout->addWidget(lock_);
    connect(lock_, &QCheckBox::clicked, this,
            [this](bool locked) { SetPanelLock(session_.device.machineEdited, locked); });
    return group;
}

QGroupBox* CSetDlg::createPowerOnGroup() {
    auto* group = Tagged<QGroupBox>(this, kPowerOnGroup);
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(Tagged<QLabel>(group, kPowerOnCaption));
    powerOn_ = Tagged<QComboBox>(group, kPowerOnMode);
    // The position in this list is the value stored: 0 for Auto and 1 to 4 for M1 to M4.
    // Reordering the entries would change what SetPowerOnMode receives.
    powerOn_->addItems({"Auto", "M1", "M2", "M3", "M4"});
    layout->addWidget(powerOn_);
    layout->addStretch(1);
    // activated is sent for a choice by the user, not for setCurrentIndex, so showing a stored
    // mode does not write it back.
    connect(powerOn_, &QComboBox::activated, this,
            [this](int index) { SetPowerOnMode(session_.device.machineEdited, index); });
    return group;
}

QGroupBox* CSetDlg::createHdmiGroup() {
    hdmiGroup_ = Tagged<QGroupBox>(this, kHdmiGroup);
    auto* layout = new QHBoxLayout(hdmiGroup_);
    hdmiMute_ = Tagged<QCheckBox>(hdmiGroup_, kHdmiMute);
    layout->addWidget(hdmiMute_);
    connect(hdmiMute_, &QCheckBox::clicked, this,
            [this](bool muted) { SetHdmiMute(session_.device.machineEdited, muted); });
    return hdmiGroup_;
}

QGroupBox* CSetDlg::createRouteGroup() {
    auto* group = Tagged<QGroupBox>(this, kRouteGroup);
    auto* layout = new QVBoxLayout(group);
    routes_ = new QButtonGroup(group);
    const std::array<std::pair<int, SurroundRoute>, 3> routes{{{kRouteSlSr, SurroundRoute::kSlSr},
                                                               {kRouteSblSbr, SurroundRoute::kSblSbr},
                                                               {kRouteBoth, SurroundRoute::kBoth}}};
    for (const auto& [id, route] : routes) {
        auto* radio = Tagged<QRadioButton>(group, id);
        layout->addWidget(radio);
        // The route's own number serves as the button id, which lets the idClicked handler below
        // cast the id straight back to a SurroundRoute. The control id from the table is a
        // separate number, used for tagging.
        routes_->addButton(radio, int(route));
    }
    connect(routes_, &QButtonGroup::idClicked, this,
            [this](int route) { SetRoute(session_.device.machineEdited, SurroundRoute(route)); });
    return group;
}

QGroupBox* CSetDlg::createFactoryGroup() {
    auto* group = Tagged<QGroupBox>(this, kFactoryGroup);
    auto* layout = new QHBoxLayout(group);
    // Slots count from 0 while captions count from 1: slot 0 is shown as M1, has the control id
    // kFactoryFirst and is reported as 0. The length of factory_ sets how many buttons there are,
    // and their control ids must be consecutive.
    for (size_t slot = 0; slot < factory_.size(); ++slot) {
        auto* button = Tagged<QPushButton>(group, kFactoryFirst + int(slot));
        button->setText(QStringLiteral("M%1").arg(slot + 1));
        button->setCheckable(true);  // the current slot shows pressed
        // Push buttons in a dialog are auto-default unless told otherwise. With this off, Enter on
        // a focused slot button goes to Apply instead of requesting a factory mode.
        button->setAutoDefault(false);
        layout->addWidget(button);
        factory_[slot] = button;
        // A click toggles a checkable button by itself, whatever becomes of the request, so the
        // pressed states are set again from the current slot once the signal has been handled.
        connect(button, &QPushButton::clicked, this, [this, slot] {
            emit factoryModeRequested(int(slot));
            showCurrentSlot();
        });
    }
    return group;
}

// Runs once from the constructor and again at each language change. showStart follows the language
// table, so what it writes for the two channels is not overwritten by the table's captions.
void CSetDlg::retranslate() {
    setWindowTitle(Tr(kTitle));
    apply_language_table(this, kDialogId);
    for (VolumeChannel channel : {VolumeChannel::kMicrophone, VolumeChannel::kMusic}) showStart(channel);
}

}  // namespace dsptune
