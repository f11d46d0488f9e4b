// dsptune: the desktop tuning editor.
//   dsptune [--simulate [--model NAME] [--extras HEX]] [--screenshot FILE [--page NAME] [--window NAME]
//           [--size WxH]] [--lang zh|en] [FILE.mode]
//   dsptune --version
#include <QApplication>
#include <cstdio>
#include <string_view>

#include "core/release.h"
#include "gui/app/tuner_app.h"

namespace {

bool Requested(int argc, char** argv, const char* option) {
    for (int i = 1; i < argc; ++i)
        if (std::string_view(argv[i]) == option) return true;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (Requested(argc, argv, "--version")) {
        std::printf("dsptune %s\n", dsptune::kVersion);
        return 0;
    }
    // A screenshot needs no display.
    if (Requested(argc, argv, "--screenshot") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The desktop entry's id: the desktop shell groups the editor's windows under it.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(dsptune::kDesktopId));
    QString error;
    dsptune::AppOptions options = dsptune::ParseAppOptions(QCoreApplication::arguments(), &error);
    if (!error.isEmpty()) {
        std::fprintf(
            stderr,
            "dsptune: %s\nusage: dsptune [--simulate [--model NAME] [--extras HEX]] [--screenshot "
            "FILE [--page input|output|effect|speakers|record] [--window NAME] [--size WxH]] [--lang "
            "zh|en] [FILE]\n",
            qPrintable(error));
        return 2;
    }
    // A screenshot run never stands in the way of (or hands over to) an editor the user has open.
    if (!options.screenshot.isEmpty()) options.instanceKey.clear();
    dsptune::CTunerApp app(std::move(options));
    if (!app.start()) return app.exitCode();
    return QApplication::exec();
}
