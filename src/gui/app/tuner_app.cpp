#include "gui/app/tuner_app.h"

#include <QApplication>
#include <QMessageBox>

#include "core/link/transport.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "gui/app/input_pages.h"
#include "gui/app/main_frame.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/output_pages.h"
#include "gui/app/screenshot.h"
#include "gui/app/single_instance.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/language.h"

namespace dsptune {
namespace {

// "WxH" with both sides positive, or an invalid size.
QSize ParseSize(const QString& text) {
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2) return {};
    bool wide = false, high = false;
    const QSize size(sides[0].toInt(&wide), sides[1].toInt(&high));
    return wide && high && size.width() > 0 && size.height() > 0 ? size : QSize();
}

}  // namespace

AppOptions ParseAppOptions(const QStringList& arguments, QString* error) {
    AppOptions options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--simulate")) {
            options.simulate = true;
        } else if (a == QLatin1String("--model") && hasValue && !arguments[i + 1].isEmpty()) {
            options.simulatedModel = arguments[++i];
        } else if (a == QLatin1String("--extras") && hasValue &&
                   ParseSimExtras(arguments[i + 1].toStdString())) {
            options.simulatedExtras = *ParseSimExtras(arguments[++i].toStdString());
        } else if (a == QLatin1String("--screenshot") && hasValue) {
            options.screenshot = arguments[++i];
        } else if (a == QLatin1String("--page") && hasValue && ScreenshotPageKind(arguments[i + 1]) != 0) {
            options.screenshotPage = ScreenshotPageKind(arguments[++i]);
        } else if (a == QLatin1String("--window") && hasValue &&
                   ScreenshotWindowCommand(arguments[i + 1]) != 0) {
            options.screenshotWindow = ScreenshotWindowCommand(arguments[++i]);
        } else if (a == QLatin1String("--size") && hasValue && ParseSize(arguments[i + 1]).isValid()) {
            options.screenshotSize = ParseSize(arguments[++i]);
        } else if (a == QLatin1String("--lang") && hasValue &&
                   (arguments[i + 1] == QLatin1String("zh") || arguments[i + 1] == QLatin1String("en"))) {
            options.language = arguments[++i] == QLatin1String("en") ? 1 : 0;
        } else if (a.startsWith(QLatin1String("--"))) {
            *error = QStringLiteral("unknown or incomplete option %1").arg(a);
        } else {
            options.documents << a;
        }
    }
    return options;
}

CTunerApp::CTunerApp(AppOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), session_(std::make_unique<Session>()) {
    NeverWaitOnThisThread();  // the event loop runs here: every send is queued, none waits for a reply
}

CTunerApp::~CTunerApp() {
    frame_.reset();    // before the session, which its view has let go
    session_.reset();  // before the simulated device it may still read
}

bool CTunerApp::claimInstance() {
    instance_ = std::make_unique<CSingleInstance>(options_.instanceKey);
    switch (instance_->claim()) {
        case CSingleInstance::Claim::kFirst:
            connect(instance_.get(), &CSingleInstance::raiseRequested, this, [this] {
                if (frame_) frame_->raiseToFront();
            });
            return true;
        case CSingleInstance::Claim::kRaisedOther:
            exitCode_ = 0;
            return false;
        case CSingleInstance::Claim::kOtherWithoutWindow:
            QMessageBox::warning(nullptr, QString::fromUtf8(CMainFrame::kTitle),
                                 QStringLiteral("已有一个实例在运行，但找不到它的主窗口！"));
            break;
        case CSingleInstance::Claim::kFailed:
            QMessageBox::critical(nullptr, QString::fromUtf8(CMainFrame::kTitle),
                                  QStringLiteral("创建信标对象失败，程序退出！"));
            break;
    }
    exitCode_ = 1;
    return false;
}

bool CTunerApp::start() {
    if (!options_.instanceKey.isEmpty() && !claimInstance()) return false;
    OverrideLanguageSetting(options_.language);
    if (options_.simulate) {
        SimOptions simulation{.extras = options_.simulatedExtras};
        if (!options_.simulatedModel.isEmpty()) simulation.model = options_.simulatedModel.toStdString();
        simulated_ = std::make_unique<SimulatedProcessor>(simulation);
        simulatedHid_ = std::make_unique<SimulatedHidBackend>(*simulated_);
        session_->usb().SetHidBackend(simulatedHid_.get());
    }
    RegisterInputPages();
    RegisterOutputPages();
    frame_ = std::make_unique<CMainFrame>(*session_);
    if (!options_.screenshot.isEmpty()) {
        frame_->resize(options_.screenshotSize);
        CaptureWhenReady(*frame_, options_.screenshot, options_.screenshotPage, options_.screenshotWindow);
    }
    openDocumentsWhenReady();
    frame_->show();
    return true;
}

// Files named on the command line are opened once the first synchronisation has been handled, so a
// mode file given with a connected device is loaded and written to it.
void CTunerApp::openDocumentsWhenReady() {
    if (options_.documents.isEmpty()) return;
    CTunerView& view = frame_->view();
    auto open = [this, &view] {
        for (const QString& path : options_.documents) view.modeFiles().openDocument(path);
    };
    connect(&view, &CTunerView::synchronized, this, open, Qt::SingleShotConnection);
    connect(
        &view, &CTunerView::connectAttempted, this,
        [open](bool connected) {
            if (!connected) open();
        },
        Qt::SingleShotConnection);
}

}  // namespace dsptune
