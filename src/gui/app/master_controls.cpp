/*
 * Turns the ribbon's master commands into parameter writes and paints the session's values back
 * onto the widgets. A user change reads the slider of the active twin, copies it to the other one
 * and writes it to the session; refresh() goes the opposite way, from shadow values to widgets.
 * Sliders are set with their signals blocked, so painting a value does not send it again. Widgets
 * are looked up by id at each use and may be absent, so missing ones are skipped.
 */
#include "gui/app/master_controls.h"

#include <QCheckBox>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/app/master_table.h"
#include "gui/app/notice_window.h"
#include "gui/app/ribbon_layout.h"
#include "gui/shared/language.h"
#include "gui/widgets/ribbon_bar.h"
#include "gui/widgets/ribbon_panel.h"

namespace dsptune {
namespace {

constexpr TextPair kMicLimit{"不能超过最大话筒音量!", "Mic vol can't over max value!"};
constexpr TextPair kMusicLimit{"不能超过最大音乐音量!", "Mic vol can't over max value!"};
constexpr TextPair kMuted{"当前是静音状态", "vol is mute"};
constexpr int kNoticeMs = 1100;
constexpr double kSoundOn = 100, kMutedValue = 0;

// Rounds to the nearest integer instead of cutting off, so a shadow of 54.6 would read as 55.
int ShadowValue(const Session& session, uint8_t module, uint8_t address) {
    return int(std::lround(session.shadows.Get(module, address)));
}

}  // namespace

CMasterControls::CMasterControls(Session& session, CRibbonBar& ribbon, QObject* parent)
    : QObject(parent), session_(session), ribbon_(ribbon) {}

// Null when the element is absent or is not a slider, so callers test the result.
QSlider* CMasterControls::slider(int id) const {
    return qobject_cast<QSlider*>(ribbon_.builtElement(id));
}

int CMasterControls::activePosition(const std::array<int, 2>& sliders) const {
    const QSlider* active = slider(sliders[size_t(ActiveTwin(ribbon_))]);
    return active ? active->value() : 0;
}

// Without the blocker, setValue would emit valueChanged and the new position could come back as
// another command.
void CMasterControls::setSliders(const std::array<int, 2>& sliders, int value) {
    for (int id : sliders) {
        if (QSlider* s = slider(id)) {
            const QSignalBlocker quiet(s);
            s->setValue(value);
        }
    }
}

// Sliders, pitch and mutes are tried in turn. Label ids match none of these and are claimed by the
// last test without any action, so the caller does not pass them on.
bool CMasterControls::handle(int id) {
    if (const MasterValue* control = FindMasterValue(id)) {
        onValue(*control);
        return true;
    }
    if (id == kPitchSliders[0] || id == kPitchSliders[1]) {
        onPitch();
        return true;
    }
    if (const MuteSwitch* mute = FindMuteSwitch(id)) {
        onMute(*mute);
        return true;
    }
    return std::any_of(kMasterValues.begin(), kMasterValues.end(), [id](const MasterValue& control) {
        return control.labels[0] == id || control.labels[1] == id;
    });
}

void CMasterControls::onValue(const MasterValue& control) {
    int value = activePosition(control.sliders);
    const auto& applied = session_.device.machineApplied;
    // -1 stands for no limit. With an applied maximum of 60 and the slider at 75, the notice
    // appears, both sliders go back to 60 and 60 is what gets written.
    const int limit = control.guard == VolumeGuard::kMaxMicrophone ? applied[kMaxMicVolumeByte]
                      : control.guard == VolumeGuard::kMaxMusic    ? applied[kMaxMusicVolumeByte]
                                                                   : -1;
    if (limit >= 0 && value > limit) {
        ShowNotice(Tr(control.guard == VolumeGuard::kMaxMicrophone ? kMicLimit : kMusicLimit), kNoticeMs);
        value = limit;
    }
    setSliders(control.sliders, value);
    SetParameter(session_, control.module, control.address, value);
    // The sign is tested before the cast, since -1 would turn into address 255. The notice does
    // not stop the change: the value has been written by then.
    if (control.muteAddress >= 0 && ShadowValue(session_, control.module, uint8_t(control.muteAddress)) == 0)
        ShowNotice(Tr(kMuted), kNoticeMs);
    writeLabels(control, value);
}

void CMasterControls::onPitch() {
    // The clamp keeps pitch + 5 between 0 and 10, so the unsigned word below cannot wrap: -5 gives
    // 0, -2 gives 3 and 5 gives 10.
    const int pitch = std::clamp(activePosition(kPitchSliders), kPitchMin, kPitchMax);
    if (pitchChanged) pitchChanged();
    session_.device.pitchDisplay = pitch;
    const uint32_t word = uint32_t(pitch + 5);  // bytes 00 00 00 (pitch + 5)
    WriteDspBlock(session_, kPitchModule, kPitchAddress, &word, 1);
    setSliders(kPitchSliders, pitch);
    writePitchCaption(ActiveTwin(ribbon_), pitch);
    ribbon_.update();
}

// The new state comes from the shadow value, not from the clicked check box: 0 means muted and
// becomes 100, anything else becomes 0. showMuteChecks() then sets both twins from the shadow.
void CMasterControls::onMute(const MuteSwitch& mute) {
    const bool muted = ShadowValue(session_, mute.module, mute.address) == 0;
    SetParameter(session_, mute.module, mute.address, muted ? kSoundOn : kMutedValue);
    showMuteChecks();
}

void CMasterControls::writeLabels(const MasterValue& control, int value) {
    for (int id : control.labels)
        if (auto* label = qobject_cast<QToolButton*>(ribbon_.builtElement(id)))
            label->setText(MasterLabelText(control.prefix, control, value));
}

void CMasterControls::writePitchCaption(int twin, int pitch) {
    // A category that has not been built has no caption to write, so it is left out here.
    if (!ribbon_.isBuilt(twin)) return;
    if (CRibbonPanel* panel = ribbon_.panel(twin, kPitchPanel))
        panel->setCaption(PitchText(kPitchPrefix, pitch));
}

void CMasterControls::showMuteChecks() {
    for (const MuteSwitch& mute : kMuteSwitches) {
        const bool muted = ShadowValue(session_, mute.module, mute.address) == 0;
        for (int id : mute.ids)
            if (auto* check = qobject_cast<QCheckBox*>(ribbon_.builtElement(id))) check->setChecked(muted);
    }
}

void CMasterControls::refresh() {
    for (const MasterValue& control : kMasterValues) {
        const int value = ShadowValue(session_, control.module, control.address);
        setSliders(control.sliders, value);
        writeLabels(control, value);
    }
    showMuteChecks();
    // The range must be in place before refreshPitch() sets the value: a new QSlider starts at 0
    // to 99 and would turn a pitch of -3 into 0. The blocker is needed because setRange can itself
    // move the value.
    for (int id : kPitchSliders)
        if (QSlider* s = slider(id)) {
            const QSignalBlocker quiet(s);
            s->setRange(kPitchMin, kPitchMax);
        }
    refreshPitch();
}

void CMasterControls::refreshPitch() {
    const int pitch = session_.device.pitchDisplay;
    setSliders(kPitchSliders, pitch);
    for (int twin = 0; twin < ribbon_.categoryCount(); ++twin) writePitchCaption(twin, pitch);
}

// An id that is not in kMasterValues is taken for a pitch slider, so callers pass only master or
// pitch ids. The step stops at the active slider's own range.
void CMasterControls::step(int sliderId, int step) {
    const MasterValue* control = FindMasterValue(sliderId);
    const std::array<int, 2> sliders = control ? control->sliders : kPitchSliders;
    const QSlider* active = slider(sliders[size_t(ActiveTwin(ribbon_))]);
    if (!active) return;
    setSliders(sliders, std::clamp(active->value() + step, active->minimum(), active->maximum()));
    // Each call reads the active twin again. If the first one pulls the pair back to a volume
    // limit, the second finds it within the limit and shows no further limit notice.
    for (int id : sliders) handle(id);
}

}  // namespace dsptune
