#pragma once
// The application object: options of the command line, the single-instance rule, the profile, the
// main frame, the session of the run and, with --simulate, the in-process simulated processor presented
// as the USB device.
#include <QObject>
#include <QTemporaryDir>
#include <memory>

#include "gui/app/app_options.h"

namespace dsptune {

class CMainFrame;
class CSingleInstance;
class SimulatedHidBackend;
class SimulatedProcessor;
class Session;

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
    // Files a later start of the editor passed on: the window comes to the front and opens them.
    void openPassedDocuments(const QStringList& paths);

    AppOptions options_;
    int exitCode_ = 0;
    // A screenshot run keeps its settings here and leaves the user's alone.
    std::unique_ptr<QTemporaryDir> scratchProfile_;
    std::unique_ptr<CSingleInstance> instance_;
    std::unique_ptr<SimulatedProcessor> simulated_;
    std::unique_ptr<SimulatedHidBackend> simulatedHid_;
    // The one processor connection of the run; the frame and every page use it.
    std::unique_ptr<Session> session_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace dsptune
