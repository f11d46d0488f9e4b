#pragma once
// The application object: options of the command line, the single-instance rule, the profile, the
// main frame, the session of the run and, with --simulate, the in-process simulated processor presented
// as the USB device.
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "core/sim/sim_extras.h"

namespace dsptune {

class CMainFrame;
class CSingleInstance;
class SimulatedHidBackend;
class SimulatedProcessor;
class Session;

struct AppOptions {
    bool simulate = false;            // --simulate
    QString screenshot;               // --screenshot FILE
    int screenshotPage = 0;           // --page NAME: the editing page the screenshot shows (0: as started)
    int screenshotWindow = 0;         // --window NAME: the ribbon command of the window it shows instead
    QSize screenshotSize{1280, 800};  // --size WxH: the window size the screenshot is taken at
    int language = -1;                // --lang zh|en
    QStringList documents;            // files to open (document-open entry)
    QString instanceKey = QStringLiteral("ROWAN V1.0");

    // With --simulate: the model (--model NAME) and device extras (--extras HEX) the processor reports.
    QString simulatedModel;
    DeviceExtras simulatedExtras{};
};

// Reads the options from the arguments (program name first). *error names a bad option.
AppOptions ParseAppOptions(const QStringList& arguments, QString* error);

class CTunerApp : public QObject {
    Q_OBJECT
  public:
    explicit CTunerApp(AppOptions options, QObject* parent = nullptr);
    ~CTunerApp() override;

    // The start-up steps. Returns true when the event loop should run; otherwise the program ends
    // with exitCode() (a second start that raised the first window ends with 0).
    bool start();
    int exitCode() const { return exitCode_; }

    CMainFrame* frame() const { return frame_.get(); }
    SimulatedProcessor* simulatedProcessor() const { return simulated_.get(); }
    Session& session() const { return *session_; }

  private:
    bool claimInstance();
    void openDocumentsWhenReady();

    AppOptions options_;
    int exitCode_ = 0;
    std::unique_ptr<CSingleInstance> instance_;
    std::unique_ptr<SimulatedProcessor> simulated_;
    std::unique_ptr<SimulatedHidBackend> simulatedHid_;
    // The one processor connection of the run; the frame and every page use it.
    std::unique_ptr<Session> session_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace dsptune
