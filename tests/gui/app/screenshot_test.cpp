// The editor's command line and --screenshot, run in-process on the simulated processor.
#include <QImage>
#include <QLocale>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include "core/sim/simulated_processor.h"
#include "gui/app/modeless_windows.h"
#include "gui/app/ribbon_layout.h"
#include "gui/app/screenshot.h"
#include "gui/app/tuner_app.h"
#include "gui/shared/editor_page.h"
#include "gui/shared/language.h"
#include "gui/shared/profile.h"
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

// Checks the command line in two stages. Tables of arguments go through ParseAppOptions() and are
// compared with the expected fields and error text; then whole CTunerApp runs take a picture on
// the simulated processor and must leave the event loop with exit code 0. The app runs use the
// shell fixture for its prompt responder, which answers and records message boxes that would
// otherwise wait for a user.
TEST(AppOptions, ReadsTheEditorsOptionsAndRefusesOthers) {
    const struct {
        QStringList arguments;
        const char* error;  // a part of the error text; empty for none
        bool simulate;
        const char* screenshot;
        int page, language;
        QStringList documents;
    } cases[] = {
        {{"--simulate", "a.mode"}, "", true, "", 0, -1, {"a.mode"}},
        {{"--simulate", "--model", "PINE", "--extras", "5502"}, "", true, "", 0, -1, {}},
        {{"--screenshot", "x.png", "--page", "output", "--lang", "en"}, "", false, "x.png", 385, 1, {}},
        {{"--page=record", "--screenshot=y.png", "--lang", "zh", "--", "--odd.mode"},
         "",
         false,
         "y.png",
         522,
         0,
         {"--odd.mode"}},
        {{"--screenshot", "x.png", "--window", "features", "--size", "1100x720"},
         "",
         false,
         "x.png",
         0,
         -1,
         {}},
        {{"--page", "nowhere"}, "bad value 'nowhere' for --page", false, "", 0, -1, {}},
        {{"--lang", "fr"}, "bad value 'fr' for --lang", false, "", 0, -1, {}},
        {{"--screenshot"}, "--screenshot", false, "", 0, -1, {}},
        {{"--frobnicate"}, "frobnicate", false, "", 0, -1, {}},
        // Options of the simulated processor and of the screenshot, each without the option it serves.
        {{"--model", "PINE"}, "--model needs --simulate", false, "", 0, -1, {}},
        {{"--host", "10.0.0.5", "--extras", "5502"}, "--extras needs --simulate", false, "", 0, -1, {}},
        {{"--page", "output"}, "--page needs --screenshot", false, "", 385, -1, {}},
        {{"--simulate", "--window", "features"}, "--window needs --screenshot", true, "", 0, -1, {}},
        {{"--size", "1100x720", "a.mode"}, "--size needs --screenshot", false, "", 0, -1, {"a.mode"}},
    };
    // The fields are checked for refused command lines too. A value that cannot be read leaves the
    // default, page 0 or language -1, whereas a valid option that merely lacks its partner is
    // still stored: "--page output" alone gives page 385 together with the error.
    for (const auto& c : cases) {
        QString error;
        // The program name goes in front because the parser expects a full argument list, as
        // main() receives it.
        const AppOptions options = ParseAppOptions(QStringList{"dsptune"} + c.arguments, &error);
        const std::string name = c.arguments.join(' ').toStdString();
        // An empty expectation needs its own branch: contains("") is true for any string, so an
        // unexpected error would pass unnoticed.
        EXPECT_TRUE(std::string_view(c.error).empty() ? error.isEmpty() : error.contains(c.error))
            << name << ": " << error.toStdString();
        EXPECT_EQ(options.simulate, c.simulate) << name;
        EXPECT_EQ(options.screenshot, c.screenshot) << name;
        EXPECT_EQ(options.screenshotPage, c.page) << name;
        EXPECT_EQ(options.language, c.language) << name;
        EXPECT_EQ(options.documents, c.documents) << name;
    }
}

TEST(AppOptions, ConnectionOptions) {
    // Port 30303 is expected wherever --port is absent, even without a host. An out-of-range port
    // is reported yet still stored, cut to 16 bits: 70000 becomes 70000 - 65536 = 4464. Options
    // that exclude each other are likewise both kept in the result beside the error.
    const struct {
        QStringList arguments;
        const char* error;  // a part of the error text; empty for none
        const char* host;
        int port;
        bool offline;
    } cases[] = {
        {{"--host", "10.0.0.5"}, "", "10.0.0.5", 30303, false},
        {{"--host", "127.0.0.1", "--port", "40001"}, "", "127.0.0.1", 40001, false},
        {{"--offline", "a.mode"}, "", "", 30303, true},
        {{"--port", "40001"}, "--port needs --host", "", 40001, false},
        {{"--host", "10.0.0.5", "--port", "70000"}, "--port", "10.0.0.5", 70000 & 0xFFFF, false},
        {{"--host", "tuner.local"}, "", "tuner.local", 30303, false},
        {{"--host", "::1"}, "", "::1", 30303, false},
        {{"--host", "two words"}, "--host", "two words", 30303, false},
        {{"--host", "10.0.0.5", "--offline"}, "exclude", "10.0.0.5", 30303, true},
        {{"--simulate", "--offline"}, "exclude", "", 30303, true},
    };
    for (const auto& c : cases) {
        QString error;
        const AppOptions options = ParseAppOptions(QStringList{"dsptune"} + c.arguments, &error);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_TRUE(std::string_view(c.error).empty() ? error.isEmpty() : error.contains(c.error))
            << name << ": " << error.toStdString();
        EXPECT_EQ(options.host.address, c.host) << name;
        EXPECT_EQ(options.host.port, c.port) << name;
        EXPECT_EQ(options.offline, c.offline) << name;
    }
    QString error;
    EXPECT_TRUE(ParseAppOptions({"dsptune", "-h"}, &error).showHelp);
    EXPECT_TRUE(ParseAppOptions({"dsptune", "--help"}, &error).showHelp);
    EXPECT_TRUE(ParseAppOptions({"dsptune", "--version"}, &error).showVersion);
    EXPECT_TRUE(error.isEmpty());
    // Ties the help text to the parser: an option in this list that is missing from the help fails
    // by name.
    for (const char* option : {"--host", "--port", "--offline", "--simulate", "--screenshot", "--version"})
        EXPECT_TRUE(AppOptionsHelp().contains(option)) << option;
}

// The picture is written and the program ends once the start-up connection has settled, also when
// the device speaks another protocol version (the error box would otherwise hold a headless run).
TEST_F(ShellTest, ScreenshotIsTakenOnceTheStartUpConnectionHasSettled) {
    const struct {
        const char* page;
        uint32_t version;
        int kind, category, language;
    } cases[] = {
        {"", 20, kEditorChannel, kInputCategory, -1},
        {"output", 20, kEditorOutput, kOutputCategory, 1},
        {"", 17, kEditorChannel, kInputCategory, -1},
    };
    // The profile starts empty so that the check for no keys after the loop proves that none of
    // the runs wrote a setting.
    OpenProfile()->clear();
    for (const auto& c : cases) {
        QTemporaryDir folder;
        AppOptions options;
        options.simulate = true;
        options.instanceKey.clear();
        options.screenshot = folder.filePath("window.png");
        options.screenshotPage = ScreenshotPageKind(c.page);
        options.language = c.language;
        // The app brings its own simulated processor; the fixture's sim and frame take no part,
        // and StartShell() is not called.
        CTunerApp app(options);
        ASSERT_TRUE(app.start());
        // The version is set between start() and exec(), so that the event loop in which the
        // connection settles runs with this case's version.
        app.simulatedProcessor()->SetProtocolVersion(c.version);
        // A watchdog: if the program does not end by itself, the loop is left with 99 after 20
        // seconds and the check for 0 fails instead of the test hanging.
        QTimer::singleShot(kSyncWaitMs, [] { QApplication::exit(99); });
        EXPECT_EQ(QApplication::exec(), 0) << c.version;
        // No size is set in the options, so the picture must have the default of 1280 by 800.
        EXPECT_EQ(QImage(options.screenshot).size(), QSize(1280, 800)) << c.version;
        EXPECT_EQ(app.frame()->view().editorKind(), c.kind);
        EXPECT_EQ(app.frame()->ribbon().activeCategory(), c.category);
        // --lang is this run's language only; without it a screenshot is taken as on a first run.
        const QLocale desktop(QLocale::system().uiLanguages().value(0));
        // The case with language 1 expects 1; the two with -1 expect the index derived from the
        // desktop's first interface language, or from an empty name if the system lists none.
        EXPECT_EQ(LanguageIndex(), c.language >= 0 ? c.language : LocaleLanguageIndex(desktop));
    }
    // The user's settings (language, look, link options, geometry, recent files) were left alone.
    EXPECT_EQ(OpenProfile()->allKeys(), QStringList{});
    // One prompt over all three runs: version 17 raises the mismatch box, and the two runs with
    // version 20 raise none.
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "E:ROWAN_11 通信版本不匹配!");
}

// --window renders the window its ribbon command opens, in place of the main window.
TEST_F(ShellTest, ScreenshotOfTheFeaturesWindow) {
    QTemporaryDir folder;
    const QStringList screenshot{"dsptune", "--simulate", "--screenshot", folder.filePath("features.png")};
    QString error;
    // These options are kept for the run below; the two later parses only check how names map,
    // "remote" to its ribbon id and an unknown name to an error.
    AppOptions options = ParseAppOptions(screenshot + QStringList{"--window", "features"}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(options.screenshotWindow, kFeaturesId);
    EXPECT_EQ(ParseAppOptions(screenshot + QStringList{"--window", "remote"}, &error).screenshotWindow,
              kRemoteId);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    ParseAppOptions(screenshot + QStringList{"--window", "nowhere"}, &error);
    EXPECT_FALSE(error.isEmpty());

    options.instanceKey.clear();
    CTunerApp app(options);
    ASSERT_TRUE(app.start());
    QTimer::singleShot(kSyncWaitMs, [] { QApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    // The window is still registered after the loop has ended, so the picture can be compared with
    // its actual size rather than with a fixed number.
    const QWidget* window = ShellWindows().find(kFeaturesWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QImage(options.screenshot).size(), window->size());
}

}  // namespace
}  // namespace dsptune::testing
