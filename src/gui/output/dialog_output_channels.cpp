// The output page's view of all eight channels: their role lists, mute and polarity boxes, and the
// three link boxes of the speaker pairs with their compare-and-copy step.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMetaMethod>

#include "core/link/trace.h"
#include "core/output/channel_copy.h"
#include "core/output/channel_settings.h"
#include "core/output/output_channel.h"
#include "gui/output/dialog_output.h"
#include "gui/shared/language.h"
#include "gui/shared/output_link_store.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kChannelsTitle{"输出通道", "Output channels"};
constexpr TextPair kLinksTitle{"左右齐调", "Pair links"};
constexpr TextPair kChannelName{"通道%1", "CH %1"};
constexpr TextPair kMuteText{"静音", "Mute"};
constexpr TextPair kPolarityText{"相位180°", "Phase 180°"};
constexpr std::array<TextPair, 3> kLinkTexts{{
    {"前置左右齐调", "FL+FR Linked"},
    {"侧环绕左右齐调", "SL+SR Linked"},
    {"后环绕左右齐调", "SBL+SBR Linked"},
}};
constexpr TextPair kSetSame{"参数不一致，同步参数吗？", "Set same?"};
// Entry p belongs to box links_[p], id kLinkIds[p] and text kLinkTexts[p]. linkPair finds the box
// by the pair's numeric value, so this order must also be that of the enum.
constexpr std::array<RolePair, 3> kPairs{RolePair::kFront, RolePair::kSide, RolePair::kBack};

}  // namespace

void CDialogOutput::createChannelControls() {
    auto* channels = new QGroupBox(this);
    auto* grid = new QGridLayout(channels);
    grid->setVerticalSpacing(3);
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const size_t c = size_t(ch);
        channelNames_[c] = new QLabel(channels);
        channelNames_[c]->setAlignment(Qt::AlignCenter);
        channelNames_[c]->setStyleSheet(QStringLiteral("color: #1d4f7a; font-weight: bold;"));
        roles_[c] = TagControl(new QComboBox(channels), kRoleListIds[c]);
        mutes_[c] = TagControl(new QCheckBox(channels), kMuteIds[c]);
        polarities_[c] = TagControl(new QCheckBox(channels), kPolarityIds[c]);
        // Adds empty entries only to fix their number; retranslateChannelControls fills in the
        // names. An entry's index is the role number that changeRole receives.
        for (int role = 0; role < kRoleCount; ++role) roles_[c]->addItem(QString());
        grid->addWidget(channelNames_[c], 0, ch);
        grid->addWidget(roles_[c], 1, ch);
        grid->addWidget(mutes_[c], 2, ch);
        grid->addWidget(polarities_[c], 3, ch);
        grid->setColumnStretch(ch, 1);
        // activated comes from the user's choice only, not from setCurrentIndex, so a refresh does
        // not write roles. The channel is captured by value for each list.
        connect(roles_[c], &QComboBox::activated, this, [this, ch](int role) { changeRole(ch, role); });
        connect(mutes_[c], &QCheckBox::clicked, this,
                [this, ch](bool muted) { WriteMute(session(), ch, muted); });
        connect(polarities_[c], &QCheckBox::clicked, this,
                [this, ch](bool inverted) { WritePolarity(session(), ch, inverted); });
    }
    channelGroup_ = channels;

    auto* links = new QGroupBox(this);
    // The layout belongs to the group box, and the boxes are its children, so Qt deletes them
    // along with the page.
    auto* column = new QVBoxLayout(links);
    for (size_t p = 0; p < kPairs.size(); ++p) {
        links_[p] = TagControl(new QCheckBox(links), kLinkIds[p]);
        column->addWidget(links_[p]);
        connect(links_[p], &QCheckBox::clicked, this,
                [this, p](bool checked) { linkPair(kPairs[p], checked); });
    }
    column->addStretch(1);
    linkGroup_ = links;
}

// The role lists take the names of the language, each keeping its selection.
void CDialogOutput::retranslateChannelControls() {
    // The members are plain QWidget pointers; the casts hold because createChannelControls puts
    // group boxes in both, and it must have run before.
    static_cast<QGroupBox*>(channelGroup_)->setTitle(Tr(kChannelsTitle));
    static_cast<QGroupBox*>(linkGroup_)->setTitle(Tr(kLinksTitle));
    for (size_t c = 0; c < size_t(kChannelCount); ++c) {
        channelNames_[c]->setText(Tr(kChannelName).arg(c + 1));
        QComboBox* list = roles_[c];
        // Changes the texts in place. Clearing and refilling the list would lose the selected
        // role.
        for (int role = 0; role < kRoleCount; ++role)
            list->setItemText(role, Tr(kRoleNames[size_t(role)].text));
        mutes_[c]->setText(Tr(kMuteText));
        polarities_[c]->setText(Tr(kPolarityText));
    }
    for (size_t p = 0; p < kPairs.size(); ++p) links_[p]->setText(Tr(kLinkTexts[p]));
}

// A role outside 0..7 selects nothing.
void CDialogOutput::refreshChannelControls() {
    for (int ch = 0; ch < kChannelCount; ++ch) {
        const size_t c = size_t(ch);
        mutes_[c]->setChecked(ChannelMuted(session(), ch));
        polarities_[c]->setChecked(ChannelInverted(session(), ch));
        const int role = ChannelRoleOf(session(), ch);
        // Index -1 leaves the list without a selection, so an unknown role is not shown as one of
        // the known ones.
        roles_[c]->setCurrentIndex(role >= 0 && role < kRoleCount ? role : -1);
    }
    // The boxes show the stored flags, not the session, so after a failed write a refresh returns
    // them to what the store gives back.
    const ChannelLinks flags = OutputLinks().Read();
    for (size_t p = 0; p < kPairs.size(); ++p) links_[p]->setChecked(flags[kPairs[p]]);
}

void CDialogOutput::changeRole(int channel, int role) {
    // Written before the channel becomes current, so that the refresh in switchTo already shows
    // the new role in the list and the title.
    WriteRole(session(), channel, role);
    makeCurrent(channel);
}

void CDialogOutput::makeCurrent(int channel) {
    // With a listener, the change of channel is left to it, and the page does not switch itself as
    // well; without one, nobody else would do it.
    if (isSignalConnected(QMetaMethod::fromSignal(&CEditorPage::editorRequested)))
        emit editorRequested(kEditorOutput, channel);
    else
        switchTo(channel);
}

// Checking a pair whose channels differ asks whether to make them the same as the lowest-numbered
// one; No leaves the box unchecked. The flag follows the box and is stored.
void CDialogOutput::linkPair(RolePair pair, bool checking) {
    QCheckBox* box = links_[size_t(pair)];
    bool checked = checking;
    if (checking) {
        const std::vector<int> channels = PairChannels(session(), pair);
        const std::vector<int> unlike = ChannelsUnlikeFirst(session(), channels);
        // Equal channels need no question: the link is simply stored. Otherwise the first channel
        // is the source and only those that differ are overwritten, so with channels 2 and 5 a Yes
        // copies 2 onto 5.
        if (!unlike.empty()) {
            if (question_(Tr(kSetSame))) {
                for (int channel : unlike) CopyChannel(session(), channels.front(), channel);
            } else {
                checked = false;
                // setChecked does not emit clicked, so this does not call linkPair again.
                box->setChecked(false);
            }
        }
    }
    // Read after the question has been answered, and only this pair's flag is changed, so the
    // other two keep their stored state.
    ChannelLinks flags = OutputLinks().Read();
    flags[pair] = checked;
    // A failed write is only traced; the channels copied above keep their new settings.
    if (!OutputLinks().Write(flags)) Trace("保存失败");
    // Copying may have changed the current channel or its neighbours, so everything is shown anew.
    // Unchecking changes no channel setting and needs no refresh.
    if (checking) refresh();
}

}  // namespace dsptune
