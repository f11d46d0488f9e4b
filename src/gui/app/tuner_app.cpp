/*
 * Builds the run in a fixed order: profile, language, single-instance claim, simulated device,
 * pages, then the main frame with its start connection. Each step relies on the ones before it,
 * and a lost claim makes start() return false with exitCode_ set before a frame exists. Documents
 * reach the view's mode-file commands from the command line or from a later start of the program.
 * The destructor takes frame, session and simulated device down in the reverse order.
 */
#include "gui/app/tuner_app.h"

#include <QApplication>
#include <QMessageBox>

#include "core/link/transport.h"
#include "core/sim/simulated_hid_backend.h"
#include "core/sim/simulated_processor.h"
#include "core/state/session.h"
#include "gui/app/app_settings.h"
#include "gui/app/input_pages.h"
#include "gui/app/main_frame.h"
#include "gui/app/mode_file_commands.h"
#include "gui/app/output_pages.h"
#include "gui/app/screenshot.h"
#include "gui/app/single_instance.h"
#include "gui/app/tuner_view.h"
#include "gui/shared/language.h"
#include "gui/shared/profile.h"

namespace dsptune {
namespace {

constexpr TextPair kNoWindowFound{"已有一个实例在运行，但找不到它的主窗口！",
                                  "The editor is already running, but its main window cannot be found!"};
constexpr TextPair kNoInstanceLock{"创建信标对象失败，程序退出！",
                                   "The editor's instance lock cannot be created; the program ends!"};

// Offline wins over a host when both are given; with neither, the default StartConnection means
// USB.
StartConnection StartConnectionOf(const AppOptions& options) {
    if (options.offline) return {StartConnection::Kind::kOffline, {}};
    if (!options.host.address.empty()) return {StartConnection::Kind::kTcp, options.host};
    return {};
}

}  // namespace

CTunerApp::CTunerApp(AppOptions options, QObject* parent)
    : QObject(parent), options_(std::move(options)), session_(std::make_unique<Session>()) {
    NeverWaitOnThisThread();  // the event loop runs here: every send is queued, none waits for a reply
}

CTunerApp::~CTunerApp() {
    frame_.reset();    // before the session, which its view has let go
    session_.reset();  // before the simulated device it may still read
    // Runs while the temporary directory still exists; the directory is removed afterwards, with
    // the members.
    if (scratchProfile_) UseScratchProfile({});
}

bool CTunerApp::claimInstance() {
    instance_ = std::make_unique<CSingleInstance>(options_.instanceKey);
    switch (instance_->claim(options_.documents)) {
        case CSingleInstance::Claim::kFirst:
            // Only the first instance listens for later starts; the other outcomes return false
            // and end the program.
            connect(instance_.get(), &CSingleInstance::raiseRequested, this, &CTunerApp::openPassedDocuments);
            return true;
        case CSingleInstance::Claim::kRaisedOther:
            exitCode_ = 0;
            return false;
        case CSingleInstance::Claim::kOtherWithoutWindow:
            QMessageBox::warning(nullptr, Tr(CMainFrame::kTitle), Tr(kNoWindowFound));
            break;
        case CSingleInstance::Claim::kFailed:
            QMessageBox::critical(nullptr, Tr(CMainFrame::kTitle), Tr(kNoInstanceLock));
            break;
    }
    // Reached by the two cases that showed a box; a start that raised the other window has already
    // returned with 0.
    exitCode_ = 1;
    return false;
}

void CTunerApp::openPassedDocuments(const QStringList& paths) {
    // The claim is made before the frame is built, so there may be no window yet.
    if (!frame_) return;
    frame_->raiseToFront();
    for (const QString& path : paths) frame_->view().modeFiles().openDocument(path);
}

bool CTunerApp::start() {
    if (!options_.screenshot.isEmpty()) {
        scratchProfile_ = std::make_unique<QTemporaryDir>();
        // Set before the language is read, so that a screenshot run takes its settings from the
        // scratch file from the start.
        UseScratchProfile(scratchProfile_->filePath(QStringLiteral("dsptune.conf")));
    }
    OverrideLanguageSetting(options_.language);
    ReadLanguageSetting();  // the boxes of the single-instance rule speak it
    if (!options_.instanceKey.isEmpty() && !claimInstance()) return false;
    if (options_.simulate) {
        SimOptions simulation{.extras = options_.simulatedExtras};
        if (!options_.simulatedModel.isEmpty()) simulation.model = options_.simulatedModel.toStdString();
        simulated_ = std::make_unique<SimulatedProcessor>(simulation);
        simulatedHid_ = std::make_unique<SimulatedHidBackend>(*simulated_);
        // The device watcher takes its backend from usb() when the view starts, so the simulated
        // one has to be installed before the frame is created.
        session_->usb().SetHidBackend(simulatedHid_.get());
    }
    // The view looks its pages up by kind as soon as it starts, so registration comes before the
    // frame.
    RegisterInputPages();
    RegisterOutputPages();
    frame_ = std::make_unique<CMainFrame>(*session_, StartConnectionOf(options_));
    if (!options_.screenshot.isEmpty()) {
        frame_->resize(options_.screenshotSize);
        CaptureWhenReady(*frame_, options_.screenshot, options_.screenshotPage, options_.screenshotWindow);
    } else {
        RestoreWindowGeometry(*frame_);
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
    // Captures the view by reference and reads options_.documents when it runs, not when it is
    // connected.
    auto open = [this, &view] {
        for (const QString& path : options_.documents) view.modeFiles().openDocument(path);
    };
    connect(&view, &CTunerView::synchronized, this, open, Qt::SingleShotConnection);
    // A start without a connection brings no synchronisation to wait for, so the files open here.
    // After connectAttempted(true) this connection is used up without effect and the synchronized
    // one does the opening.
    connect(
        &view, &CTunerView::connectAttempted, this,
        [open](bool connected) {
            if (!connected) open();
        },
        Qt::SingleShotConnection);
}

}  // namespace dsptune
