// CSetDlg: the controls filled from the edited copy and the user's edits of it.
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "core/settings/machine_link.h"
#include "core/settings/machine_settings.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/settings/set_dlg.h"
#include "gui/shared/language.h"
#include "gui/widgets/bmp_slider.h"

namespace dsptune {
namespace {

constexpr TextPair kUnused{"无效", "Invalid"};
constexpr TextPair kApplied{"机器设置已生效!", "Setting valid"};
constexpr TextPair kNotApplied{"未连接机器，设置未生效!", "No device connected, setting not applied!"};
constexpr int kNoticeMs = 1100;

// The master volume a start volume is heard with: microphone (1, 14), music (4, 12).
struct MasterVolume {
    uint8_t module, address;
};
MasterVolume MasterOf(VolumeChannel channel) {
    return channel == VolumeChannel::kMicrophone ? MasterVolume{1, 14} : MasterVolume{4, 12};
}

}  // namespace

CSetDlg::VolumeRows& CSetDlg::rows(VolumeChannel channel) {
    return volumes_[channel == VolumeChannel::kMicrophone ? 0 : 1];
}

void CSetDlg::refresh() {
    const MachineRecord& record = session_.device.machineEdited;
    for (VolumeChannel channel : {VolumeChannel::kMicrophone, VolumeChannel::kMusic}) {
        showMaximum(channel);
        showStart(channel);
    }
    (GetSaveMode(record) == SaveMode::kByPower ? byPower_ : byMode_)->setChecked(true);
    lock_->setChecked(PanelLocked(record));
    const int mode = PowerOnMode(record);
    powerOn_->setCurrentIndex(mode <= kPowerOnLast ? mode : -1);
    hdmiGroup_->setVisible(!ModelHidesHdmi(session_.device.identity.modelName()));
    hdmiMute_->setChecked(HdmiMuted(record));
    showRoute();
    showCurrentSlot();
}

// An unused start volume: box unchecked, slider at its minimum and disabled with its texts, "无效".
// A used one moves within 1..the maximum, so it never turns into "unused" on the way.
void CSetDlg::showStart(VolumeChannel channel) {
    const MachineRecord& record = session_.device.machineEdited;
    VolumeRows& r = rows(channel);
    const int start = StartVolume(record, channel), maximum = MaxVolume(record, channel);
    const bool used = start != kStartVolumeOff;
    r.start->SetRange(used ? 1 : 0, maximum);
    r.start->SetPos(start);
    r.enable->setChecked(used);
    for (QWidget* control : {static_cast<QWidget*>(r.start), static_cast<QWidget*>(r.startCaption),
                             static_cast<QWidget*>(r.startValue)})
        control->setEnabled(used);
    r.startValue->setText(used ? QString::number(start) : Tr(kUnused));
    // As wide as its widest text, so the slider keeps its length when the volume is switched on or off.
    const QFontMetrics metrics(r.startValue->font());
    r.startValue->setMinimumWidth(std::max(metrics.horizontalAdvance(QString::number(kMaxVolumeLimit)),
                                           metrics.horizontalAdvance(Tr(kUnused))));
}

void CSetDlg::showMaximum(VolumeChannel channel) {
    VolumeRows& r = rows(channel);
    const int maximum = MaxVolume(session_.device.machineEdited, channel);
    r.maximum->SetPos(maximum);
    r.maximumValue->setText(QString::number(maximum));
}

void CSetDlg::showRoute() {
    const std::optional<SurroundRoute> route = Route(session_.device.machineEdited);
    routes_->setExclusive(false);  // an exclusive group cannot show none checked
    for (QAbstractButton* radio : routes_->buttons())
        radio->setChecked(route && routes_->id(radio) == int(*route));
    routes_->setExclusive(true);
}

void CSetDlg::showCurrentSlot() {
    const int current = session_.link.currentModeSlot;
    for (size_t slot = 0; slot < factory_.size(); ++slot) factory_[slot]->setChecked(int(slot) == current);
}

void CSetDlg::startMoved(VolumeChannel channel, int position) {
    SetStartVolume(session_.device.machineEdited, channel, position);
    const MasterVolume master = MasterOf(channel);
    SetParameter(session_, master.module, master.address, position);
    rows(channel).startValue->setText(QString::number(position));
}

void CSetDlg::maximumMoved(VolumeChannel channel, int position) {
    MachineRecord& record = session_.device.machineEdited;
    const bool lowered = SetMaxVolume(record, channel, position);
    showMaximum(channel);
    showStart(channel);
    if (lowered) startMoved(channel, StartVolume(record, channel));
}

void CSetDlg::enableToggled(VolumeChannel channel, bool enabled) {
    MachineRecord& record = session_.device.machineEdited;
    if (enabled) {
        const MasterVolume master = MasterOf(channel);
        EnableStartVolume(record, channel,
                          int(std::lround(session_.shadows.Get(master.module, master.address))));
    } else {
        SetStartVolume(record, channel, kStartVolumeOff);
    }
    showStart(channel);
}

void CSetDlg::apply() {
    const bool sent = ApplyMachineSettings(session_);
    emit noticeRequested(Tr(sent ? kApplied : kNotApplied), kNoticeMs);
}

// What was not applied is dropped: the next opening shows the applied copy.
void CSetDlg::closeEvent(QCloseEvent* event) {
    session_.device.machineEdited = session_.device.machineApplied;
    event->accept();
}

// Escape closes the window as Cancel does.
void CSetDlg::reject() {
    close();
}

void CSetDlg::wheelEvent(QWheelEvent* event) {
    auto* slider = qobject_cast<CXBmpSlider*>(focusWidget());
    if (slider && slider->isEnabled())
        QCoreApplication::sendEvent(slider, event);
    else
        QDialog::wheelEvent(event);
}

}  // namespace dsptune
