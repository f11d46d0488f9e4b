// The microphone page's views of other state: the echo and reverb EQ thumbnails that open the effect
// EQ page, and timer 1 with the level meters, converter ids and decoder format of the status report.
#include <QLabel>
#include <QRadioButton>
#include <algorithm>
#include <vector>

#include "core/dsp/response.h"
#include "core/state/device_state.h"
#include "core/state/parameter_table.h"
#include "core/state/session.h"
#include "core/state/status_fields.h"
#include "gui/eq/small_eq_panel.h"
#include "gui/inputs/dialog_music.h"
#include "gui/inputs/dialog_music_texts.h"
#include "gui/inputs/effect_parameters.h"
#include "gui/widgets/peak_meter.h"

namespace dsptune {

using namespace music_page;

namespace {

// EQ sets of the effect EQs of channels A and B.
constexpr std::array<int, 2> kReverbSets{4, 5};
constexpr std::array<int, 2> kEchoSets{2, 3};
// Effect EQ page indices: reverb A, reverb B, echo A, echo B.
constexpr std::array<int, 2> kReverbPages{0, 1};
constexpr std::array<int, 2> kEchoPages{2, 3};

constexpr QRgb kMusicCurve = qRgb(100, 100, 100);
constexpr std::array<QRgb, 2> kCurves{qRgb(0, 200, 255), qRgb(0, 220, 0)};

void LoadThumbnail(CSmallEqPanel* thumbnail, std::span<const uint8_t> eqBlock, int set) {
    const std::vector<EqBandRecord> records = ReadSetRecords(eqBlock, set);
    for (size_t band = 0; band < records.size() && band < size_t(CSmallEqPanel::kBands); ++band)
        thumbnail->LoadBand(int(band), records[band]);
}

// The music channel has no effect EQs: its thumbnails show a flat line, whatever filters the previous
// channel's bands had (a peaking band at 0 dB is flat).
void Flatten(CSmallEqPanel* thumbnail) {
    for (int band = 0; band < CSmallEqPanel::kBands; ++band) {
        thumbnail->SetBandCode(band, 1);
        thumbnail->SetBandGain(band, 0);
    }
}

QLabel* ThumbnailText(QWidget* page, int ctrlId, bool caption) {
    auto* label = new QLabel(page);
    TagControl(label, ctrlId);
    if (caption) {
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setStyleSheet(QStringLiteral("color: #1d4f7a;"));
    } else {
        label->setStyleSheet(QStringLiteral("color: #5b7080;"));
        label->setWordWrap(true);  // a narrow column shows the hint on two lines
    }
    return label;
}

}  // namespace

void CDialogMusic::createThumbnails() {
    thumbnailTexts_ = {ThumbnailText(this, kReverbCaption, true), ThumbnailText(this, kReverbHint, false),
                       ThumbnailText(this, kEchoCaption, true), ThumbnailText(this, kEchoHint, false)};
    reverbThumbnail_ = new CSmallEqPanel(kReverbThumbnail, this);
    echoThumbnail_ = new CSmallEqPanel(kEchoThumbnail, this);
    reverbThumbnail_->setCursor(Qt::PointingHandCursor);
    echoThumbnail_->setCursor(Qt::PointingHandCursor);
    connect(reverbThumbnail_, &CSmallEqPanel::clicked, this, [this] { openEffectEq(kReverbPages); });
    connect(echoThumbnail_, &CSmallEqPanel::clicked, this, [this] { openEffectEq(kEchoPages); });
}

void CDialogMusic::retranslateThumbnails() {
    const std::array<TextPair, 4> texts{{kReverbEqText, kReverbHintText, kEchoEqText, kEchoHintText}};
    for (size_t i = 0; i < texts.size(); ++i) thumbnailTexts_[i]->setText(Tr(texts[i]));
    reverbThumbnail_->setAccessibleName(Tr(kReverbEqText));
    echoThumbnail_->setAccessibleName(Tr(kEchoEqText));
}

// The effect EQ page replaces this page in the main view.
void CDialogMusic::openEffectEq(const std::array<int, 2>& pagesByChannel) {
    if (channel_ == kChannelMusic) return;
    emit editorRequested(kEditorEffect, pagesByChannel[size_t(channel_)]);
}

void CDialogMusic::refreshThumbnails() {
    if (channel_ == kChannelMusic) {
        for (CSmallEqPanel* thumbnail : {reverbThumbnail_, echoThumbnail_}) {
            thumbnail->SetBypass(false);
            thumbnail->SetCurveColour(kMusicCurve);
            Flatten(thumbnail);
        }
        return;
    }
    const size_t c = size_t(channel_);
    const EffectChannelParameters& effect = kEffectChannels[c];
    reverbThumbnail_->SetBypass(session().shadows.Get(kReverbModule, effect.reverbEqBypass) != 0);
    echoThumbnail_->SetBypass(session().shadows.Get(kEchoModule, effect.echoEqBypass) != 0);
    for (CSmallEqPanel* thumbnail : {reverbThumbnail_, echoThumbnail_}) thumbnail->SetCurveColour(kCurves[c]);
    LoadThumbnail(reverbThumbnail_, session().device.eqBlock, kReverbSets[c]);
    LoadThumbnail(echoThumbnail_, session().device.eqBlock, kEchoSets[c]);
}

// Caption and hint above each thumbnail, reverb first; the echo type row closes the column. A column
// too narrow for the row stacks the label and the two radios and gives the thumbnails less height; a hint
// that wraps takes its second line from the thumbnail below it.
void CDialogMusic::placeThumbnails(int x, int y, int width) {
    constexpr int kEchoRowWidth = 272;
    const bool narrow = width < kEchoRowWidth;
    const int thumbnailHeight = narrow ? 62 : 86;
    int top = y;
    for (size_t i = 0; i < 2; ++i) {
        QLabel* hint = thumbnailTexts_[2 * i + 1];
        const int hintHeight = std::max(16, hint->heightForWidth(width));
        thumbnailTexts_[2 * i]->setGeometry(x, top, width, 18);
        hint->setGeometry(x, top + 18, width, hintHeight);
        (i == 0 ? reverbThumbnail_ : echoThumbnail_)
            ->setGeometry(x, top + 20 + hintHeight, width, thumbnailHeight + 16 - hintHeight);
        top += 36 + thumbnailHeight + kGap;
    }
    const int rowTop = y + kStripHeight - 24;
    if (narrow) {
        echoTypeLabel_->setGeometry(x, rowTop - 44, width, 20);
        echoMono_->setGeometry(x, rowTop - 22, width, 22);
        echoStereo_->setGeometry(x, rowTop, width, 22);
    } else {
        echoTypeLabel_->setGeometry(x, rowTop, 84, 24);
        echoMono_->setGeometry(x + 86, rowTop, 92, 24);
        echoStereo_->setGeometry(x + 180, rowTop, 92, 24);
    }
}

void CDialogMusic::showStatus() {
    const StatusReport::Bytes status = session().device.status.Snapshot();
    for (int m = 0; m < kMicCount; ++m) mics_[size_t(m)].meter->SetValue(status[size_t(m)]);
    for (size_t i = 0; i < musicMeters_.size(); ++i) musicMeters_[i]->SetValue(status[4 + i]);
    session().device.converters = ConverterIds::FromStatus(session().device.status);
    if (const char* format = DecoderFormatName(status)) decoderFormat_->setText(QString::fromLatin1(format));
}

}  // namespace dsptune
