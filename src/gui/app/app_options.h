#pragma once
// The editor's command line (dsptune --help lists it).
#include <QSize>
#include <QString>
#include <QStringList>

#include "core/link/tcp_transport.h"
#include "core/sim/sim_extras.h"

namespace dsptune {

struct AppOptions {
    bool simulate = false;            // --simulate
    bool offline = false;             // --offline: edit without a processor, connect later
    TcpHost host;                     // --host ADDR [--port N]: connect over TCP at start
    QString screenshot;               // --screenshot FILE
    int screenshotPage = 0;           // --page NAME: the editing page the screenshot shows (0: as started)
    int screenshotWindow = 0;         // --window NAME: the ribbon command of the window it shows instead
    QSize screenshotSize{1280, 800};  // --size WxH: the window size the screenshot is taken at
    int language = -1;                // --lang zh|en
    QStringList documents;            // files to open (document-open entry)
    QString instanceKey = QStringLiteral("ROWAN V1.0");
    bool showHelp = false;     // -h, --help
    bool showVersion = false;  // --version

    // With --simulate: the model (--model NAME) and device extras (--extras HEX) the processor reports.
    QString simulatedModel;
    DeviceExtras simulatedExtras{};
};

// Reads the options from the arguments (program name first). *error names a bad option or value.
AppOptions ParseAppOptions(const QStringList& arguments, QString* error);
// The text of --help.
QString AppOptionsHelp();

}  // namespace dsptune
