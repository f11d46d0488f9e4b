// The editor's command line and --screenshot, run in-process on the simulated processor.
#include <QImage>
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
#include "shell_fixture.h"

namespace dsptune::testing {
namespace {

TEST(AppOptions, ReadsTheEditorsOptionsAndRefusesOthers) {
    const struct {
        QStringList arguments;
        bool error;
        bool simulate;
        const char* screenshot;
        int page, language;
        QStringList documents;
    } cases[] = {
        {{"--simulate", "a.mode"}, false, true, "", 0, -1, {"a.mode"}},
        {{"--screenshot", "x.png", "--page", "output", "--lang", "en"}, false, false, "x.png", 385, 1, {}},
        {{"--page", "record", "--lang", "zh"}, false, false, "", 522, 0, {}},
        {{"--page", "nowhere"}, true, false, "", 0, -1, {"nowhere"}},
        {{"--lang", "fr"}, true, false, "", 0, -1, {"fr"}},
        {{"--screenshot"}, true, false, "", 0, -1, {}},
    };
    for (const auto& c : cases) {
        QString error;
        const AppOptions options = ParseAppOptions(QStringList{"dsptune"} + c.arguments, &error);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(!error.isEmpty(), c.error) << name;
        EXPECT_EQ(options.simulate, c.simulate) << name;
        EXPECT_EQ(options.screenshot, c.screenshot) << name;
        EXPECT_EQ(options.screenshotPage, c.page) << name;
        EXPECT_EQ(options.language, c.language) << name;
        EXPECT_EQ(options.documents, c.documents) << name;
    }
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
    for (const auto& c : cases) {
        QTemporaryDir folder;
        AppOptions options;
        options.simulate = true;
        options.instanceKey.clear();
        options.screenshot = folder.filePath("window.png");
        options.screenshotPage = ScreenshotPageKind(c.page);
        options.language = c.language;
        CTunerApp app(options);
        ASSERT_TRUE(app.start());
        app.simulatedProcessor()->SetProtocolVersion(c.version);
        QTimer::singleShot(kSyncWaitMs, [] { QApplication::exit(99); });
        EXPECT_EQ(QApplication::exec(), 0) << c.version;
        EXPECT_EQ(QImage(options.screenshot).size(), QSize(1280, 800)) << c.version;
        EXPECT_EQ(app.frame()->view().editorKind(), c.kind);
        EXPECT_EQ(app.frame()->ribbon().activeCategory(), c.category);
        // --lang is this run's language only: the stored choice stays Chinese.
        EXPECT_EQ(LanguageIndex(), c.language == 1 ? 1 : 0);
        EXPECT_EQ(QSettings(kSettingsOrganization, kSettingsApplication).value("language").toInt(), 0);
    }
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "E:ROWAN_11 通信版本不匹配!");
}

// --window renders the window its ribbon command opens, in place of the main window.
TEST_F(ShellTest, ScreenshotOfTheFeaturesWindow) {
    QString error;
    AppOptions options = ParseAppOptions({"dsptune", "--window", "features"}, &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(options.screenshotWindow, kFeaturesId);
    EXPECT_EQ(ParseAppOptions({"dsptune", "--window", "remote"}, &error).screenshotWindow, kRemoteId);
    EXPECT_TRUE(error.isEmpty());
    ParseAppOptions({"dsptune", "--window", "nowhere"}, &error);
    EXPECT_FALSE(error.isEmpty());

    QTemporaryDir folder;
    options.simulate = true;
    options.instanceKey.clear();
    options.screenshot = folder.filePath("features.png");
    CTunerApp app(options);
    ASSERT_TRUE(app.start());
    QTimer::singleShot(kSyncWaitMs, [] { QApplication::exit(99); });
    EXPECT_EQ(QApplication::exec(), 0);
    const QWidget* window = ShellWindows().find(kFeaturesWindow);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(QImage(options.screenshot).size(), window->size());
}

}  // namespace
}  // namespace dsptune::testing
