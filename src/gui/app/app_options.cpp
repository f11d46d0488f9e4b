#include "gui/app/app_options.h"

#include <QCommandLineParser>
#include <QHostAddress>
#include <functional>

#include "gui/app/screenshot.h"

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

struct Parser {
    QCommandLineParser parser;
    QCommandLineOption simulate{"simulate", "Connect to the built-in simulated processor (as USB)."};
    QCommandLineOption model{"model", "The model the simulated processor reports.", "NAME"};
    QCommandLineOption extras{"extras", "The simulated processor's device extras, in hex.", "HEX"};
    QCommandLineOption host{"host", "Connect over TCP to ADDR (dotted IPv4) at start.", "ADDR"};
    QCommandLineOption port{"port", "The TCP port for --host (default 30303).", "N"};
    QCommandLineOption offline{"offline", "Edit without a processor; connect later."};
    QCommandLineOption screenshot{"screenshot", "Render the main window to FILE (PNG) and exit.", "FILE"};
    QCommandLineOption page{"page", "The page of the screenshot: input, output, effect, speakers, record.",
                            "NAME"};
    QCommandLineOption window{"window", "Render that window instead: features, remote, settings, input.",
                              "NAME"};
    QCommandLineOption size{"size", "The screenshot's window size (default 1280x800).", "WxH"};
    QCommandLineOption lang{"lang", "The language of this run: zh or en (not stored).", "LANG"};
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{"version", "Show the version and exit."};

    Parser() {
        parser.setApplicationDescription("The tuning editor for the effect processors.");
        parser.addOptions({simulate, model, extras, host, port, offline, screenshot, page, window, size, lang,
                           help, version});
        parser.addPositionalArgument("FILE", "Mode files to open.", "[FILE.mode...]");
    }
};

}  // namespace

AppOptions ParseAppOptions(const QStringList& arguments, QString* error) {
    Parser p;
    AppOptions options;
    if (!p.parser.parse(arguments)) {
        *error = p.parser.errorText();
        return options;
    }
    const QCommandLineParser& parser = p.parser;
    // Each option's value, checked; the first bad one is reported.
    auto take = [&](const QCommandLineOption& option, const std::function<bool(const QString&)>& accept) {
        if (!parser.isSet(option) || accept(parser.value(option))) return;
        if (error->isEmpty())
            *error =
                QStringLiteral("bad value '%1' for --%2").arg(parser.value(option), option.names().last());
    };
    options.showHelp = parser.isSet(p.help);
    options.showVersion = parser.isSet(p.version);
    options.simulate = parser.isSet(p.simulate);
    options.offline = parser.isSet(p.offline);
    options.documents = parser.positionalArguments();
    take(p.model, [&](const QString& v) { return !v.isEmpty() && (options.simulatedModel = v, true); });
    take(p.extras, [&](const QString& v) {
        const auto parsed = ParseSimExtras(v.toStdString());
        if (parsed) options.simulatedExtras = *parsed;
        return bool(parsed);
    });
    take(p.host, [&](const QString& v) {
        options.host.address = v.toStdString();
        return QHostAddress(v).protocol() == QAbstractSocket::IPv4Protocol;
    });
    take(p.port, [&](const QString& v) {
        bool number = false;
        const int port = v.toInt(&number);
        options.host.port = uint16_t(port);
        return number && port >= 1 && port <= 65535;
    });
    take(p.screenshot, [&](const QString& v) { return !v.isEmpty() && (options.screenshot = v, true); });
    take(p.page, [&](const QString& v) { return (options.screenshotPage = ScreenshotPageKind(v)) != 0; });
    take(p.window,
         [&](const QString& v) { return (options.screenshotWindow = ScreenshotWindowCommand(v)) != 0; });
    take(p.size, [&](const QString& v) {
        const QSize size = ParseSize(v);
        if (size.isValid()) options.screenshotSize = size;
        return size.isValid();
    });
    take(p.lang, [&](const QString& v) {
        const bool known = v == QLatin1String("zh") || v == QLatin1String("en");
        if (known) options.language = v == QLatin1String("en") ? 1 : 0;
        return known;
    });
    if (!error->isEmpty()) return options;
    if (parser.isSet(p.port) && !parser.isSet(p.host))
        *error = QStringLiteral("--port needs --host");
    else if (int(options.simulate) + int(options.offline) + int(parser.isSet(p.host)) > 1)
        *error = QStringLiteral("--simulate, --host and --offline exclude each other");
    return options;
}

QString AppOptionsHelp() {
    Parser p;
    return p.parser.helpText();
}

}  // namespace dsptune
