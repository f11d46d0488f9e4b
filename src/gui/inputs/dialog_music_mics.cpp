// The microphone page's left half: routing, volume and noise gate of the four microphones, their level
// meters and the music input's meters and decoder format.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <algorithm>

#include "core/state/device_state.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/inputs/dialog_music.h"
#include "gui/inputs/dialog_music_texts.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/peak_meter.h"

namespace dsptune {

using namespace music_page;

namespace {

// Module 1 addresses of microphone m (0..3).
constexpr uint8_t kMicModule = 1;
// Each address is that of microphone 0, and microphone m uses base + m. Volume takes 4 to 7, gate
// 8 to 11, the A route 34 to 37 and the B route 61 to 64. A fifth volume would land on 8, the
// first gate.
constexpr uint8_t kVolumeAddress = 4, kGateAddress = 8, kToAAddress = 34, kToBAddress = 61;
constexpr int kRouteOn = 100, kRouteOff = 0;

// Microphones 3 and 4 exist only on this model.
constexpr char kFourMicModel[] = "PINE";

QLabel* CenteredLabel(QWidget* parent, int ctrlId) {
    auto* label = new QLabel(parent);
    TagControl(label, ctrlId);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

void CDialogMusic::createMicControls() {
    for (int m = 0; m < kMicCount; ++m) {
        MicControls& mic = mics_[size_t(m)];
        mic.group = new QGroupBox(this);
        TagControl(mic.group, kMicGroupFirst + m);
        // The controls are the page's children placed over the group, as the language table and the
        // tests find them by id on the page.
        mic.toA = new QRadioButton(this);
        // Radio ids run in pairs, A even and B odd from the first id: for m = 2 the offsets are 4
        // and 5.
        TagControl(mic.toA, kRouteRadioFirst + 2 * m);
        mic.toB = new QRadioButton(this);
        TagControl(mic.toB, kRouteRadioFirst + 2 * m + 1);
        // All the radios share the page as parent, so Qt would otherwise treat them as one
        // exclusive set. A button group for each microphone limits the exclusion to its own pair.
        mic.route = new QButtonGroup(this);
        mic.route->addButton(mic.toA, 1);
        mic.route->addButton(mic.toB, 0);
        // idClicked comes from user clicks and not from setChecked(), so refreshRouting() can set
        // the radios without writing the routing back.
        connect(mic.route, &QButtonGroup::idClicked, this, [this, m](int toA) { routeMic(m, toA == 1); });

        mic.gate = new CXBmpSlider(kGateSliderFirst + m, Qt::Vertical, this);
        mic.volume = new CXBmpSlider(kVolumeSliderFirst + m, Qt::Vertical, this);
        // Both sliders share one handler; the captured slider pointer is what tells
        // changeMicLevel() which of the two moved.
        for (CXBmpSlider* slider : {mic.gate, mic.volume}) {
            slider->SetRange(0, 100);
            connect(slider, &CXBmpSlider::moved, this,
                    [this, m, slider](int position) { changeMicLevel(m, slider, position); });
        }
        mic.gate->SetAccentColour(QColor(230, 140, 30));
        // Value labels take the even offsets and captions the odd ones: for m = 1 the gate value
        // is at offset 2 and its caption at 3.
        mic.gateCaption = CenteredLabel(this, kGateValueFirst + 2 * m + 1);
        mic.volumeCaption = CenteredLabel(this, kVolumeValueFirst + 2 * m + 1);
        mic.gateValue = CenteredLabel(this, kGateValueFirst + 2 * m);
        mic.volumeValue = CenteredLabel(this, kVolumeValueFirst + 2 * m);

        mic.meter = new CPeakMeter(kMicMeterFirst + m, Qt::Vertical, this);
    }
}

void CDialogMusic::createMusicPeak() {
    musicGroup_ = new QGroupBox(this);
    TagControl(musicGroup_, kMusicGroup);
    for (int i = 0; i < 2; ++i)
        musicMeters_[size_t(i)] = new CPeakMeter(kMusicMeterFirst + i, Qt::Vertical, this);
    // The label has no text until showStatus() finds a decoder format name, and it keeps the last
    // name when a later status gives none.
    decoderFormat_ = CenteredLabel(this, kDecoderFormat);
    QFont bold = decoderFormat_->font();
    bold.setBold(true);
    decoderFormat_->setFont(bold);
    decoderFormat_->setStyleSheet(QStringLiteral("color: #1d4f7a;"));
}

void CDialogMusic::retranslateMics() {
    for (int m = 0; m < kMicCount; ++m) {
        MicControls& mic = mics_[size_t(m)];
        mic.group->setTitle(Tr(kMicNames[size_t(m)]));
        mic.toA->setText(Tr(kRouteA));
        mic.toB->setText(Tr(kRouteB));
        mic.gateCaption->setText(Tr(kGateCaption));
        mic.volumeCaption->setText(Tr(kVolumeCaption));
        // The visible caption is the same for every microphone, so the accessible name puts the
        // microphone's name first, for example "Mic 1 MNG".
        mic.gate->setAccessibleName(Tr(kMicNames[size_t(m)]) + QLatin1Char(' ') + Tr(kGateCaption));
        mic.volume->setAccessibleName(Tr(kMicNames[size_t(m)]) + QLatin1Char(' ') + Tr(kVolumeCaption));
    }
    musicGroup_->setTitle(Tr(kMusicPeak));
}

void CDialogMusic::routeMic(int mic, bool toA) {
    // The two route words are written as opposites, so a microphone feeds exactly one channel.
    // Sending m = 2 to B writes 0 to address 36 and 100 to address 63.
    SetParameter(session(), kMicModule, uint8_t(kToAAddress + mic), toA ? kRouteOn : kRouteOff);
    SetParameter(session(), kMicModule, uint8_t(kToBAddress + mic), toA ? kRouteOff : kRouteOn);
}

// The microphone's gate or volume slider moved: the parameter is sent, the value shown below it.
void CDialogMusic::changeMicLevel(int mic, const CXBmpSlider* slider, int position) {
    MicControls& controls = mics_[size_t(mic)];
    // A slider that is not this microphone's gate is taken as its volume. For mic = 3 the gate
    // address is 11 and the volume address 7.
    const bool gate = slider == controls.gate;
    SetParameter(session(), kMicModule, uint8_t((gate ? kGateAddress : kVolumeAddress) + mic), position);
    (gate ? controls.gateValue : controls.volumeValue)->setText(QString::asprintf("%d", position));
}

void CDialogMusic::refreshRouting() {
    for (int m = 0; m < kMicCount; ++m) {
        // Only the A word is read: any nonzero value selects A and zero selects B, whatever the B
        // word holds.
        const bool toA = session().shadows.Get(kMicModule, uint8_t(kToAAddress + m)) != 0;
        (toA ? mics_[size_t(m)].toA : mics_[size_t(m)].toB)->setChecked(true);
    }
}

void CDialogMusic::refreshMicVisibility() {
    // The loop below starts at index 2, so the first two microphones keep their visibility on
    // every model.
    const bool four = session().device.identity.modelName() == kFourMicModel;
    for (int m = 2; m < kMicCount; ++m) {
        const MicControls& mic = mics_[size_t(m)];
        // The controls are siblings of the group box and not its children, so hiding the group
        // alone would leave them on the page. A control added to MicControls has to join this
        // list.
        for (QWidget* control : std::initializer_list<QWidget*>{
                 mic.group, mic.toA, mic.toB, mic.gate, mic.volume, mic.gateCaption, mic.volumeCaption,
                 mic.gateValue, mic.volumeValue, mic.meter})
            control->setVisible(four);
    }
    // Needed after the change because placeMics() skips hidden groups, which moves everything to
    // their right.
    layoutPage();
}

void CDialogMusic::refreshMicLevels() {
    for (int m = 0; m < kMicCount; ++m) {
        MicControls& mic = mics_[size_t(m)];
        const int gate = int(session().shadows.Get(kMicModule, uint8_t(kGateAddress + m)));
        const int volume = int(session().shadows.Get(kMicModule, uint8_t(kVolumeAddress + m)));
        mic.gate->SetPos(gate);
        mic.volume->SetPos(volume);
        // The texts are set here directly, since changeMicLevel(), which also sets them, would
        // write the parameter again.
        mic.gateValue->setText(QString::asprintf("%d", gate));
        mic.volumeValue->setText(QString::asprintf("%d", volume));
    }
}

// Each visible microphone group, then the music group, from x; x ends after the music group. A group
// widens when its routing radios need more room in the language shown.
void CDialogMusic::placeMics(int& x, int y) {
    for (const MicControls& mic : mics_) {
        // isHidden() is used because isVisible() is also false for every group while the page
        // itself is not yet shown.
        if (mic.group->isHidden()) continue;
        const int toAWidth = std::max(52, mic.toA->sizeHint().width());
        const int toBWidth = std::max(52, mic.toB->sizeHint().width());
        // Left margin 5, the two radios with 1 pixel between them, and 2 at the right. At the
        // minimum of 52 each this is exactly 112, kMicGroupWidth; a 70-pixel A radio gives 130.
        const int groupWidth = std::max(kMicGroupWidth, 5 + toAWidth + 1 + toBWidth + 2);
        mic.group->setGeometry(x, y, groupWidth, kStripHeight);
        mic.toA->setGeometry(x + 5, y + 22, toAWidth, 20);
        mic.toB->setGeometry(x + 5 + toAWidth + 1, y + 22, toBWidth, 20);
        // The offsets below are fixed from the group's left edge, so a widened group gets its
        // extra space at the right. The sliders start 4 pixels above the meter and end 4 below it.
        mic.meter->setGeometry(x + 10, y + 72, 12, 176);
        mic.gateCaption->setGeometry(x + 25, y + 48, 42, 18);
        mic.volumeCaption->setGeometry(x + 66, y + 48, 42, 18);
        mic.gate->setGeometry(x + 31, y + 68, 30, 184);
        mic.volume->setGeometry(x + 72, y + 68, 30, 184);
        mic.gateValue->setGeometry(x + 25, y + 256, 42, 18);
        mic.volumeValue->setGeometry(x + 66, y + 256, 42, 18);
        // The next group starts one gap further on: from x = 8, a 112-pixel group puts it at 126.
        x += groupWidth + kGap;
    }
    musicGroup_->setGeometry(x, y, kMusicGroupWidth, kStripHeight);
    musicMeters_[0]->setGeometry(x + 26, y + 30, 14, 204);
    musicMeters_[1]->setGeometry(x + 52, y + 30, 14, 204);
    decoderFormat_->setGeometry(x + 4, y + 244, kMusicGroupWidth - 8, 26);
    // A double gap separates the music group from whatever the caller places at x next.
    x += kMusicGroupWidth + 2 * kGap;
}

}  // namespace dsptune
