// The speaker placement page's channel strip: for CH 1..CH 8 the role, the placement volume slider with
// its value and the Locate switch, which makes the processor identify the channel's speaker.
#include <QCheckBox>
#include <QLabel>

#include "core/output/channel_links.h"
#include "core/output/channel_settings.h"
#include "core/output/room.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "gui/output/dialog_ssvc.h"
#include "gui/output/dialog_ssvc_texts.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"

namespace dsptune {

using namespace placement_page;

namespace {

QLabel* CentredLabel(QWidget* page) {
    auto* label = new QLabel(page);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString RoleText(int role) {
    return role >= 0 && role < kRoleCount ? QStringLiteral("(%1)").arg(Tr(kRoleNames[size_t(role)].text))
                                          : QString();
}

}  // namespace

void CSSVCDlg::createChannelControls() {
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        ChannelControls& channel = channels_[size_t(ch)];
        channel.name = CentredLabel(this);
        QFont bold = channel.name->font();
        bold.setBold(true);
        channel.name->setFont(bold);
        channel.name->setStyleSheet(QStringLiteral("color: #1d4f7a;"));
        channel.role = TagControl(CentredLabel(this), kRoleLabelFirst + ch);
        channel.role->setStyleSheet(QStringLiteral("color: #5b7080;"));
        channel.volume = new CXBmpSlider(kVolumeSliderFirst + ch, Qt::Horizontal, this);
        channel.volume->SetRange(0, kPlacementVolumeMax);
        connect(channel.volume, &CXBmpSlider::moved, this,
                [this, ch](int percent) { changeVolume(ch, percent); });
        channel.value = TagControl(CentredLabel(this), kVolumeValueFirst + ch);
        channel.locate = TagControl(new QCheckBox(this), kLocateBoxes[size_t(ch)]);
        connect(channel.locate, &QCheckBox::clicked, this, [this, ch](bool on) { locate(ch, on); });
    }
}

void CSSVCDlg::retranslateChannels() {
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        ChannelControls& channel = channels_[size_t(ch)];
        channel.name->setText(Tr(kChannelText).arg(ch + 1));
        channel.role->setText(RoleText(ChannelRoleOf(session(), ch)));
        channel.locate->setText(Tr(kLocateText));
    }
}

// The slider acts on its own channel only, linked or not.
void CSSVCDlg::changeVolume(int channel, int percent) {
    WritePlacementVolume(session(), channel, percent);
    channels_[size_t(channel)].value->setText(QString::asprintf("%d%%", percent));
}

// One speaker at a time: checking a box clears the others, unchecking one locates none.
void CSSVCDlg::locate(int channel, bool on) {
    LocateSpeaker(session(), on ? ChannelRoleOf(session(), channel) : kNoRole);
    for (int ch = 0; ch < kOutputChannelCount; ++ch)
        channels_[size_t(ch)].locate->setChecked(on && ch == channel);
}

void CSSVCDlg::refreshChannels() {
    for (int ch = 0; ch < kOutputChannelCount; ++ch) {
        ChannelControls& channel = channels_[size_t(ch)];
        channel.role->setText(RoleText(ChannelRoleOf(session(), ch)));
        const int percent = int(session().shadows.Get(OutputModule(ch), output_address::kPlacementVolume));
        channel.volume->SetPos(percent);
        channel.value->setText(QString::asprintf("%d%%", percent));
    }
    refreshLocate();
}

// The processor's locate state is shown only while connected: the first channel playing the located
// role.
void CSSVCDlg::refreshLocate() {
    if (!session().link.connected) return;
    const int role = LocatedRole(session());
    int located = -1;
    for (int ch = 0; ch < kOutputChannelCount && located < 0; ++ch)
        if (ChannelRoleOf(session(), ch) == role) located = ch;
    for (int ch = 0; ch < kOutputChannelCount; ++ch) channels_[size_t(ch)].locate->setChecked(ch == located);
}

}  // namespace dsptune
