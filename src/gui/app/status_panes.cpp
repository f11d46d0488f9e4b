/*
 * Turns the link and device state into the texts and colours of the status bar panes and the
 * wireless microphone readouts. CStatusPanes creates the labels, keeps them by id and rewrites
 * them from the session in Refresh, which has to be called after a state change for it to show.
 * The text functions are free functions that hold no state, and the readouts' width calculation
 * uses the same ones, so measured and shown texts agree.
 */
#include "gui/app/status_panes.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>
#include <QStringList>
#include <algorithm>
#include <array>
#include <map>
#include <tuple>

#include "core/state/session.h"
#include "core/state/status_fields.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kUsbConnected = {"USB：已连接", "USB:Connected"};
constexpr TextPair kIpConnected = {"IP：已连接", "IP:Connected"};
constexpr TextPair kDisconnected = {"未连接", "Disconnected"};
constexpr TextPair kCurrentMode = {"当前模式:%1", "Current Mode:%1"};
constexpr TextPair kFrequency = {"频率:%1", "Freq:%1"};
constexpr TextPair kBattery = {"电   量:%1", "Battary: %1"};

// Indexed by level 0 to 5. The strings differ in length and glyphs, so their widths vary with the
// level.
constexpr std::array<const char*, 6> kBars = {"_________", "■_______", "■■______",
                                              "■■■____",   "■■■■__",   "■■■■■"};

// Panes 120 and 121 ask for room for this many characters; a narrow window may still squeeze them.
constexpr int kConnectionPaneChars = 52, kModePaneChars = 97;
// The panes' own text colour until the state says otherwise; pane 121 keeps it.
const QColor kPaneStartColour(255, 0, 0);

class CStatusPaneLabel : public QLabel {
  public:
    CStatusPaneLabel(int reservedChars, QWidget* parent) : QLabel(parent), reservedChars_(reservedChars) {}
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        // The reserved width is a lower limit: at an average character width of 7 pixels, 52
        // characters ask for 364, and a longer text still gets its full width.
        return {std::max(text.width(), reservedChars_ * fontMetrics().averageCharWidth()), text.height()};
    }

  private:
    int reservedChars_;
};

QString RfAfText(int rfLevel, int afLevel) {
    return QString("RF:%1 AF:%2").arg(LevelBars(rfLevel), LevelBars(afLevel));
}

// Every text a readout in this place (0..5) can show.
QStringList MicPaneForms(int place) {
    QStringList forms;
    // Places run in threes, one group per microphone: levels, frequency, battery. Places 1 and 4
    // are thus both frequencies and have the same forms.
    switch (place % 3) {
        case 0:
            for (int rf = 0; rf <= 5; ++rf)
                for (int af = 0; af <= 5; ++af) forms << RfAfText(rf, af);
            break;
        case 1:
            for (int index = 0; index <= 200; ++index)
                forms << Tr(kFrequency).arg(ChannelFrequencyText(uint8_t(index)));
            break;
        default:
            for (int level = 0; level <= 5; ++level) forms << Tr(kBattery).arg(LevelBars(level));
    }
    return forms;
}

// The width of a place's widest form in a font. Measuring every form (up to 201) is done once per
// place, font and language: layouts ask every readout for its size many times.
int WidestForm(int place, const QFont& font) {
    static std::map<std::tuple<int, QString, int>, int> widths;
    // The language belongs in the key because the frequency and battery texts are translated;
    // without it a switch would keep the old widths. Entries are never removed.
    const auto key = std::make_tuple(place % 3, font.key(), LanguageIndex());
    const auto found = widths.find(key);
    if (found != widths.end()) return found->second;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& form : MicPaneForms(place))
        widest = std::max(widest, metrics.horizontalAdvance(form));
    widths.emplace(key, widest);
    return widest;
}

// A readout as wide as its widest text, so that the ribbon keeps its layout as the levels change.
class CMicPaneLabel : public QLabel {
  public:
    CMicPaneLabel(int place, QWidget* parent) : QLabel(parent), place_(place) {}
    QSize sizeHint() const override {
        const QSize text = QLabel::sizeHint();
        // Taking the current text's width out of the hint leaves the label's own margins, to which
        // the widest form is added: a hint of 84 for a text of 80 with a widest form of 120 gives
        // 124.
        return {text.width() - fontMetrics().horizontalAdvance(this->text()) + WidestForm(place_, font()),
                text.height()};
    }
    // The minimum equals the preferred width, so a layout does not squeeze the readout below its
    // widest text.
    QSize minimumSizeHint() const override { return sizeHint(); }

  private:
    int place_;
};

// Ids that lie kMicPaneSecondPlace apart give the same place, so one readout can be shown under
// two ids.
int MicPlace(int updateId) {
    return (updateId - kMicPaneFirstId) % kMicPaneSecondPlace;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    // The palette is copied and changed in one role, which keeps the label's other colours.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

}  // namespace

QString ConnectionPaneText(const LinkState& link) {
    if (!link.connected) return Tr(kDisconnected);
    return Tr(link.networkMode ? kIpConnected : kUsbConnected);
}

QColor ConnectionPaneColor(const LinkState& link) {
    return link.connected ? QColor(0, 150, 0) : QColor(220, 0, 0);
}

QString ModePaneText(const LinkState& link) {
    const int slot = link.currentModeSlot;
    // Slots 0 to 3 read M1 to M4; any other value leaves the mode name blank after the caption.
    return Tr(kCurrentMode).arg(slot >= 0 && slot <= 3 ? QString("M%1").arg(slot + 1) : QString());
}

QString LevelBars(int level) {
    // Out-of-range levels are clamped before indexing: -1 shows as level 0 and 7 as level 5.
    return QString::fromUtf8(kBars[std::clamp(level, 0, 5)]);
}

QString ChannelFrequencyText(uint8_t channelIndex) {
    return QString::asprintf("%.2fMHz", ChannelFrequencyMhz(channelIndex));
}

QString MicPaneText(const DeviceState& device, int updateId) {
    // Ids outside the readout range give an empty text, before any place is computed from them.
    if (updateId < kMicPaneFirstId || updateId > kMicPaneLastId) return {};
    const int place = MicPlace(updateId);
    // The quotient picks the microphone and the remainder the readout: place 4 is microphone 1,
    // frequency.
    const WirelessMic mic = WirelessMicOf(device.status.Snapshot(), place / 3);
    switch (place % 3) {
        case 0:
            return RfAfText(mic.rfLevel, mic.afLevel);
        case 1:
            return Tr(kFrequency).arg(ChannelFrequencyText(mic.channelIndex));
        default:
            return Tr(kBattery).arg(LevelBars(mic.batteryLevel));
    }
}

CStatusPanes::CStatusPanes(const Session& session, QStatusBar* bar) : QObject(bar), session_(session) {
    auto addPane = [&](int id, int reservedChars) {
        auto* label = TagControl(new CStatusPaneLabel(reservedChars, bar), id);
        SetTextColour(label, kPaneStartColour);
        bar->addPermanentWidget(label);
        panes_[id] = label;
    };
    addPane(kConnectionPaneId, kConnectionPaneChars);
    auto* separator = new QFrame(bar);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);
    bar->addPermanentWidget(separator);
    addPane(kModePaneId, kModePaneChars);
    // Refresh uses both bar panes without checking for null, so it must follow the two addPane
    // calls.
    Refresh();
}

QLabel* CStatusPanes::createMicPane(int updateId, QWidget* parent) {
    auto* label = TagControl(new CMicPaneLabel(MicPlace(updateId), parent), updateId);
    // Registering the label lets Refresh update it. A second label for the same id replaces the
    // first, which then stays as it was.
    panes_[updateId] = label;
    label->setText(MicPaneText(session_.device, updateId));
    return label;
}

QLabel* CStatusPanes::pane(int id) const {
    const auto found = panes_.find(id);
    return found == panes_.end() ? nullptr : found->second;
}

void CStatusPanes::Refresh() {
    QLabel* connection = panes_[kConnectionPaneId];
    connection->setText(ConnectionPaneText(session_.link));
    SetTextColour(connection, ConnectionPaneColor(session_.link));
    panes_[kModePaneId]->setText(ModePaneText(session_.link));
    // The bar panes were written above and are skipped by their lower ids; null entries are
    // skipped too.
    for (const auto& [id, label] : panes_)
        if (id >= kMicPaneFirstId && label) label->setText(MicPaneText(session_.device, id));
}

}  // namespace dsptune
