/*
 * Turns the command line into an options structure in three stages: syntax, then each option's
 * value, then the combinations of options. A stage that fails ends the parse with a single message
 * in the error string, so later stages can rely on the values before them. Parsing and the help
 * text build the same option definitions.
 */
#include "gui/app/app_options.h"

#include <QCommandLineParser>
#include <functional>
#include <utility>

#include "gui/app/screenshot.h"

namespace dsptune {
namespace {

// "WxH" with both sides positive, or an invalid size.
QSize ParseSize(const QString& text) {
    // The separator is a lower-case x only: "1280x800" passes, while "1280X800" and "1x2x3" do not
    // give two sides.
    const QStringList sides = text.split(QLatin1Char('x'));
    if (sides.size() != 2) return {};
    bool wide = false, high = false;
    const QSize size(sides[0].toInt(&wide), sides[1].toInt(&high));
    return wide && high && size.width() > 0 && size.height() > 0 ? size : QSize();
}

// Help and version are ordinary options here, so the parser does not act on them itself; the
// caller sees them as flags.
struct Parser {
    QCommandLineParser parser;
    QCommandLineOption simulate{"simulate", "Connect to the built-in simulated processor (as USB)."};
    QCommandLineOption model{"model", "With --simulate: the model the simulated processor reports.", "NAME"};
    QCommandLineOption extras{"extras", "With --simulate: the simulated processor's device extras, in hex.",
                              "HEX"};
    QCommandLineOption host{"host", "Connect over TCP to ADDR (a host name, IPv4 or IPv6 address) at start.",
                            "ADDR"};
    QCommandLineOption port{"port", "The TCP port for --host (default 30303).", "N"};
    QCommandLineOption offline{"offline", "Edit without a processor; connect later."};
    QCommandLineOption screenshot{"screenshot", "Render the main window to FILE (PNG) and exit.", "FILE"};
    QCommandLineOption page{
        "page", "With --screenshot: the page it shows: input, output, effect, speakers, record.", "NAME"};
    QCommandLineOption window{
        "window",
        "With --screenshot: render that window instead: features, remote, settings, input, plugs, "
        "plug-scenes, plug-learn, dimmer.",
        "NAME"};
    QCommandLineOption size{"size", "With --screenshot: the window size (default 1280x800).", "WxH"};
    QCommandLineOption lang{"lang", "The language of this run: zh or en (not stored).", "LANG"};
    QCommandLineOption help{{"h", "help"}, "Show this help and exit."};
    QCommandLineOption version{"version", "Show the version and exit."};

    Parser() {
        parser.setApplicationDescription("The tuning editor for the effect processors.");
        // An option missing from this list is unknown to the parser, even though it is a member
        // above.
        parser.addOptions({simulate, model, extras, host, port, offline, screenshot, page, window, size, lang,
                           help, version});
        parser.addPositionalArgument("FILE", "Mode files to open.", "[FILE.mode...]");
    }
};

}  // namespace

// The error string must exist and be empty on entry, because its emptiness is what tells the
// stages that nothing has failed yet. On an error the returned options are partly filled, so
// callers need to look at the error before using the values.
AppOptions ParseAppOptions(const QStringList& arguments, QString* error) {
    Parser p;
    AppOptions options;
    // parse() hands a syntax error back, where process() would print it and exit.
    if (!p.parser.parse(arguments)) {
        *error = p.parser.errorText();
        return options;
    }
    const QCommandLineParser& parser = p.parser;
    // Each option's value, checked; the first bad one is reported.
    auto take = [&](const QCommandLineOption& option, const std::function<bool(const QString&)>& accept) {
        // An option that was not given passes untouched and keeps its default. Later values are
        // still checked after a bad one, but no longer change the message.
        if (!parser.isSet(option) || accept(parser.value(option))) return;
        if (error->isEmpty())
            *error =
                QStringLiteral("bad value '%1' for --%2").arg(parser.value(option), option.names().last());
    };
    // The plain flags are read before any value is checked, so a help request is still visible
    // beside a bad value, though not after a syntax error.
    options.showHelp = parser.isSet(p.help);
    options.showVersion = parser.isSet(p.version);
    options.simulate = parser.isSet(p.simulate);
    options.offline = parser.isSet(p.offline);
    options.documents = parser.positionalArguments();
    // The comma expression stores the value and yields true; an empty name stops before the
    // assignment.
    take(p.model, [&](const QString& v) { return !v.isEmpty() && (options.simulatedModel = v, true); });
    take(p.extras, [&](const QString& v) {
        const auto parsed = ParseSimExtras(v.toStdString());
        if (parsed) options.simulatedExtras = *parsed;
        return bool(parsed);
    });
    take(p.host, [&](const QString& v) {
        options.host.address = v.toStdString();
        return !v.isEmpty() && !v.contains(QLatin1Char(' '));
    });
    // The range is checked on the int, not on the stored 16-bit port, which wraps: 70000 would
    // become 4464 and look valid.
    take(p.port, [&](const QString& v) {
        bool number = false;
        const int port = v.toInt(&number);
        options.host.port = uint16_t(port);
        return number && port >= 1 && port <= 65535;
    });
    take(p.screenshot, [&](const QString& v) { return !v.isEmpty() && (options.screenshot = v, true); });
    // Zero from the lookup marks an unknown name, so the assignment serves as the check too. The
    // window option below works the same way.
    take(p.page, [&](const QString& v) { return (options.screenshotPage = ScreenshotPageKind(v)) != 0; });
    take(p.window,
         [&](const QString& v) { return (options.screenshotWindow = ScreenshotWindowCommand(v)) != 0; });
    take(p.size, [&](const QString& v) {
        const QSize size = ParseSize(v);
        // A refused size leaves the default in place.
        if (size.isValid()) options.screenshotSize = size;
        return size.isValid();
    });
    take(p.lang, [&](const QString& v) {
        const bool known = v == QLatin1String("zh") || v == QLatin1String("en");
        // The language is stored as a number, 0 for zh and 1 for en.
        if (known) options.language = v == QLatin1String("en") ? 1 : 0;
        return known;
    });
    // A bad value is reported ahead of any wrong combination.
    if (!error->isEmpty()) return options;
    // Options that mean something only beside another one; the first given without it is reported.
    const std::pair<const QCommandLineOption&, const QCommandLineOption&> needs[] = {
        {p.port, p.host},       {p.model, p.simulate},    {p.extras, p.simulate},
        {p.page, p.screenshot}, {p.window, p.screenshot}, {p.size, p.screenshot},
    };
    // The order of the table decides, not that of the command line: "--size 800x600 --port 80"
    // reports that --port needs --host.
    for (const auto& [option, needed] : needs) {
        if (parser.isSet(option) && !parser.isSet(needed)) {
            *error = QStringLiteral("--%1 needs --%2").arg(option.names().last(), needed.names().last());
            return options;
        }
    }
    // At most one of the three ways to start may be given. The host counts by its presence on the
    // command line, since the options hold no flag for it.
    if (int(options.simulate) + int(options.offline) + int(parser.isSet(p.host)) > 1)
        *error = QStringLiteral("--simulate, --host and --offline exclude each other");
    return options;
}

// Builds a fresh parser, as the text depends only on the definitions and not on any arguments.
QString AppOptionsHelp() {
    Parser p;
    // Without an application object yet the parser cannot know the program's name.
    return p.parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("dsptune"));
}

}  // namespace dsptune
