// dsptune: the desktop tuning editor. dsptune --help lists its options.
#include <QApplication>
#include <cstdio>

#include "core/release.h"
#include "gui/app/tuner_app.h"

namespace {

QStringList Arguments(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line is read before the application starts: --help, --version and a bad option
    // need no display.
    QString error;
    dsptune::AppOptions options = dsptune::ParseAppOptions(Arguments(argc, argv), &error);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "dsptune: %s\nTry 'dsptune --help'.\n", qPrintable(error));
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", qPrintable(dsptune::AppOptionsHelp()));
        return 0;
    }
    if (options.showVersion) {
        std::printf("dsptune %s\n", dsptune::kVersion);
        return 0;
    }
    // A screenshot needs no display.
    if (!options.screenshot.isEmpty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The desktop entry's id: the desktop shell groups the editor's windows under it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(dsptune::kDesktopId));
    // A screenshot run never stands in the way of (or hands over to) an editor the user has open.
    if (!options.screenshot.isEmpty()) options.instanceKey.clear();
    dsptune::CTunerApp app(std::move(options));
    if (!app.start()) return app.exitCode();
    return QApplication::exec();
}
