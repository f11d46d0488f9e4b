/*
 * Builds the information box once from the session's state at opening; later changes of the
 * connection do not reach the labels. The constructor creates all controls, hides some, then fills
 * the texts from the device identity or with dashes. The key handlers only reveal what is already
 * there, and the check box writes straight into the session's link.
 */
#include "gui/app/device_info_dialog.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <array>

#include "core/release.h"
#include "core/state/session.h"
#include "core/state/status_fields.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle = {"关于", "About"};
constexpr TextPair kOk = {"确定", "OK"};
constexpr TextPair kLicence = {"MIT 许可证", "MIT License"};
// What a device field shows while no processor is connected.
constexpr char kNoValue[] = "—";

}  // namespace

QString ConverterText(const ConverterIds& ids) {
    // The arg overload with several strings replaces all places in one pass, so a name containing
    // a percent sign and a digit is not expanded again. The trailing space belongs to the text.
    return QString("MIC:%1\nMusic:%2\nCH12:%3\nCH34:%4\nCH56:%5\nCH78:%6 ")
        .arg(QString::fromUtf8(MicConverterName(ids.mic)), QString::fromUtf8(MusicConverterName(ids.music)),
             QString::fromUtf8(OutputConverterName(ids.ch12)),
             QString::fromUtf8(OutputConverterName(ids.ch34)),
             QString::fromUtf8(OutputConverterName(ids.ch56)),
             QString::fromUtf8(OutputConverterName(ids.ch78)));
}

QString ProgramText() {
    return QStringLiteral("dsptune %1\n%2").arg(QString::fromLatin1(kVersion), Tr(kLicence));
}

// The box keeps a reference to the session inside the check box's handler, so the session must
// outlive the box.
CAboutDlg::CAboutDlg(Session& session, QWidget* parent)
    : QDialog(parent),
      model_(TagControl(new QLabel(this), kModelId)),
      mcu_(TagControl(new QLabel(this), kMcuId)),
      dsp_(TagControl(new QLabel(this), kDspId)),
      converters_(TagControl(new QLabel(this), kConvertersId)),
      peak_(TagControl(new QCheckBox("Peak", this), kPeakId)) {
    setWindowTitle(Tr(kTitle));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(240, 250, 255));
    setPalette(background);

    auto* ok = TagControl(new QPushButton(Tr(kOk), this), kOkId);
    // Enter presses this button.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* program = new QLabel(ProgramText(), this);
    program->setObjectName(QString::fromLatin1(kProgramName));
    QFont bold = program->font();
    bold.setBold(true);
    program->setFont(bold);
    auto* layout = new QVBoxLayout(this);
    // The order of this list is the order from top to bottom.
    for (QWidget* control :
         std::initializer_list<QWidget*>{program, model_, mcu_, dsp_, converters_, peak_, ok})
        layout->addWidget(control);

    model_->hide();
    mcu_->hide();
    dsp_->hide();
    peak_->hide();
    // Set before the signal is connected, so taking over the current state does not write it back
    // to the session.
    peak_->setChecked(session.link.statusPollEnabled);
    connect(peak_, &QCheckBox::toggled, this, [&session](bool on) { session.link.statusPollEnabled = on; });

    const QString none = QString::fromUtf8(kNoValue);
    // The identity and converter names are read only while connected; otherwise each value is a
    // dash.
    if (session.link.connected) {
        const IdentityRecord& identity = session.device.identity;
        model_->setText(QString("Module:%1").arg(QString::fromStdString(identity.modelName())));
        // CMD Ver is not the protocol number itself: it reads 01 when the processor's protocol is
        // the supported one and 00 otherwise.
        mcu_->setText(QString::asprintf("MCU Ver:%s CMD Ver:%02d", identity.mcuVersion().c_str(),
                                        identity.protocolVersion() == kSupportedProtocol ? 1 : 0));
        dsp_->setText(QString("DSP Ver:%1").arg(QString::fromStdString(identity.dspVersion())));
        converters_->setText(ConverterText(session.device.converters));
    } else {
        model_->setText(QString("Module:%1").arg(none));
        mcu_->setText(QString("MCU Ver:%1 CMD Ver:%1").arg(none));
        dsp_->setText(QString("DSP Ver:%1").arg(none));
        // One arg call replaces each occurrence of the same place marker, so a single dash fills
        // all six lines.
        converters_->setText(QString("MIC:%1\nMusic:%1\nCH12:%1\nCH34:%1\nCH56:%1\nCH78:%1 ").arg(none));
    }
    // Only the model line and the check box stay hidden once the box is built.
    mcu_->show();
    dsp_->show();
}

void CAboutDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F11) return;  // swallowed; the hidden controls appear on the key-up
    QDialog::keyPressEvent(event);
}

void CAboutDlg::keyReleaseEvent(QKeyEvent* event) {
    // Other keys keep the dialog's usual handling.
    if (event->key() != Qt::Key_F11) return QDialog::keyReleaseEvent(event);
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    // Both modifiers must still be held when F11 goes up; further modifiers do not matter. Nothing
    // hides the controls again while the box is open.
    if ((event->modifiers() & both) == both) {
        model_->show();
        peak_->show();
    }
}

void ShowDeviceInfoDialog(Session& session, QWidget* owner) {
    // exec returns only when the box is closed, so the dialog can live on the stack.
    CAboutDlg dialog(session, owner);
    dialog.exec();
}

}  // namespace dsptune
