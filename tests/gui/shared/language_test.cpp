// The language tables: their key sets, the profile reading rules and relabelling a dialog.
#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStringDecoder>
#include <set>

#include "gui/shared/language.h"
#include "gui/shared/profile.h"

namespace dsptune {
namespace {

class LanguageTest : public ::testing::Test {
  protected:
    // Wipes the stored choice, so that a test reading the setting starts as on a first run and not
    // with what an earlier test saved.
    void SetUp() override { QSettings(kSettingsOrganization, kSettingsApplication).clear(); }
    // The language index and the loaded table outlive the fixture, so both are put back to Chinese
    // for whichever test runs next.
    void TearDown() override {
        SetLanguageIndex(0);
        load_language_table();
    }
    // Returns void because ASSERT_TRUE needs it. A failed load ends only this helper; the calling
    // test carries on with the failure recorded.
    static void Use(int language) {
        SetLanguageIndex(language);
        ASSERT_TRUE(load_language_table());
    }
};

QByteArray TableBytes(int language) {
    load_language_table();  // registers the resources
    QFile file(language == 0 ? ":/lang/331.ini" : ":/lang/332.ini");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Decodes the whole table before asking for errors, then keeps the part before the equals sign of
// each line starting with IDD. The section header is skipped that way, and a repeated key counts
// once.
std::set<QString> KeysOf(const QByteArray& gbk) {
    std::set<QString> keys;
    QStringDecoder decoder("GBK");
    const QString text = decoder(gbk);
    EXPECT_FALSE(decoder.hasError());
    for (const QString& line : text.split("\r\n"))
        if (line.startsWith("IDD")) keys.insert(line.left(line.indexOf('=')));
    return keys;
}

TEST_F(LanguageTest, TablesAreGbkIniTextsWhoseKeysDifferInFourPlaces) {
    const QByteArray chinese = TableBytes(0), english = TableBytes(1);
    for (const QByteArray& table : {chinese, english}) {
        EXPECT_TRUE(table.startsWith("[String]\r\n"));
        EXPECT_FALSE(table.endsWith('\n'));
        // Equal counts mean that no line feed stands without its carriage return, which the split
        // in KeysOf depends on.
        EXPECT_EQ(table.count('\n'), table.count("\r\n"));
    }
    const std::set<QString> zh = KeysOf(chinese), en = KeysOf(english);
    std::set<QString> onlyZh, onlyEn;
    // set_difference needs sorted input, which std::set provides. Running it in both directions
    // tells keys missing from one table apart from those missing from the other.
    std::set_difference(zh.begin(), zh.end(), en.begin(), en.end(), std::inserter(onlyZh, onlyZh.end()));
    std::set_difference(en.begin(), en.end(), zh.begin(), zh.end(), std::inserter(onlyEn, onlyEn.end()));
    EXPECT_EQ(onlyZh, (std::set<QString>{"IDD346_1077", "IDD346_1078", "IDD346_1079"}));
    EXPECT_EQ(onlyEn, (std::set<QString>{"IDD385_1132"}));
}

TEST_F(LanguageTest, ValuesFollowTheProfileReaderRules) {
    struct Case {
        int language;
        const char* key;
        const char* value;
    } const cases[] = {
        {0, "idd521_TITLE", "网络连接"},  // key case ignored
        {1, "IDD521_title", "Connect IP"},
        {1, "IDD373_title", "Learn remoter control"},  // trailing blank removed
        {0, "IDD484_1238",
         "      某些设备无法工作在低电压状态，可能损坏设备"},  // quotes removed, inner blanks kept
        {1, "IDD484_1007", "Tip：Release drag to set value"},  // GBK text in the English table
        {1, "IDD484_1239", ""},                                // empty
        {0, "IDD484_1239", "请您确保此插座上的设备允许调节电压"},
        {0, "IDD373_1624", ""},
        {1, "IDD373_1624", ""},
        {1, "IDD346_1077", ""},  // only in the Chinese table
        {0, "IDD999_1", ""},
    };
    for (const Case& c : cases) {
        Use(c.language);
        // An absent key and a key with an empty value both read as an empty string, so a caller
        // cannot tell them apart.
        EXPECT_EQ(LanguageValue(c.key), QString::fromUtf8(c.value)) << c.key << " language " << c.language;
    }
}

TEST_F(LanguageTest, ApplyRelabelsControlsByIdAndKeepsCaptionsWithoutValue) {
    QDialog dialog;
    dialog.setWindowTitle("template");
    // The ctrlId property is what relabelling matches on; together with the dialog number it forms
    // the key, so 1070 in dialog 484 is looked up as IDD484_1070. The caption passed here is what
    // remains when no value is found.
    auto make = [&](QWidget* parent, int id, const char* caption) {
        auto* button = new QPushButton(caption, parent);
        button->setProperty("ctrlId", id);
        return button;
    };
    auto* group = new QGroupBox("group", &dialog);
    group->setProperty("ctrlId", 1237);
    QPushButton* nested = make(group, 1070, "off");  // inside a container: relabelled
    QPushButton* empty = make(&dialog, 1239, "kept");
    QPushButton* unknown = make(&dialog, 4242, "unknown");
    // The Qt::Widget flag makes this a child area instead of a window of its own. Relabelling
    // stops at it, so the button inside keeps its caption.
    auto* page = new QDialog(&dialog, Qt::Widget);  // an embedded page relabels itself
    QPushButton* onPage = make(page, 1071, "page");

    Use(1);
    apply_language_table(&dialog, 484);
    EXPECT_EQ(dialog.windowTitle(), "template");  // 484 has no title key
    EXPECT_EQ(group->title(), "Warning");
    EXPECT_EQ(nested->text(), "OFF");
    EXPECT_EQ(empty->text(), "kept");
    EXPECT_EQ(unknown->text(), "unknown");
    EXPECT_EQ(onPage->text(), "page");

    Use(0);
    // The same dialog is relabelled in place. Control 1239 is empty in the English table and kept
    // its caption above, but has a Chinese value and changes now.
    apply_language_table(&dialog, 484);
    EXPECT_EQ(group->title(), "警告");
    EXPECT_EQ(empty->text(), "请您确保此插座上的设备允许调节电压");

    auto* label = new QLabel("label", &dialog);
    label->setProperty("ctrlId", 1005);
    // Another dialog number on the same widget: 521 does have a title key, so the window title,
    // untouched so far, is replaced too.
    apply_language_table(&dialog, 521);
    EXPECT_EQ(dialog.windowTitle(), "网络连接");
    EXPECT_EQ(label->text(), "机器IP地址：");
}

// Until a language is chosen the desktop's counts: Chinese for any Chinese locale, English otherwise.
TEST_F(LanguageTest, FirstRunFollowsTheDesktopsLanguage) {
    const std::pair<const char*, int> locales[] = {{"zh_CN", 0}, {"zh_TW", 0}, {"zh_HK", 0},
                                                   {"en_US", 1}, {"de_DE", 1}, {"C", 1}};
    for (const auto& [name, index] : locales) EXPECT_EQ(LocaleLanguageIndex(QLocale(name)), index) << name;
    // The expected index is worked out from the machine's own first interface language, so the
    // test does not depend on where it runs.
    const QLocale desktop(QLocale::system().uiLanguages().value(0));
    ReadLanguageSetting();
    EXPECT_EQ(LanguageIndex(), LocaleLanguageIndex(desktop));
    // Stores the opposite of the desktop's index, 1 for 0 and 0 for 1, so the stored choice cannot
    // be mistaken for the fallback.
    QSettings(kSettingsOrganization, kSettingsApplication).setValue("language", 1 - LanguageIndex());
    ReadLanguageSetting();
    EXPECT_EQ(LanguageIndex(), 1 - LocaleLanguageIndex(desktop));  // later runs: the stored choice
}

TEST_F(LanguageTest, SwitchStoresTheLanguageAndAnnouncesTheNewTable) {
    SetLanguageIndex(0);
    // The spy has to be attached before the switch, as it sees only signals emitted after its
    // creation.
    QSignalSpy changed(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged);
    SwitchLanguage();
    EXPECT_EQ(LanguageIndex(), 1);
    EXPECT_EQ(QSettings(kSettingsOrganization, kSettingsApplication).value("language").toInt(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_EQ(LanguageValue("IDD515_title"), "Features");
    // Tr picks from the pair by the current index, so after the switch to 1 it gives the second
    // text.
    EXPECT_EQ(Tr({"中", "EN"}), "EN");

    SetLanguageIndex(0);
    ReadLanguageSetting();
    EXPECT_EQ(LanguageIndex(), 0);
}

}  // namespace
}  // namespace dsptune
