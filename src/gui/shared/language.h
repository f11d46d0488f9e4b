#pragma once
// The user interface speaks Chinese (language 0) or English (language 1). Texts produced by code are
// Chinese/English pairs chosen by Tr(); dialog captions come from the language table of the current
// language, an INI text in GBK carried as a Qt resource and applied by apply_language_table().
#include <QObject>
#include <QString>
#include <array>

class QLocale;
class QWidget;

namespace dsptune {

// Index 0 Chinese, index 1 English.
using TextPair = std::array<const char*, 2>;

// The current language index, 0 Chinese (start value) or 1 English.
int LanguageIndex();
// Sets the index (anything but 1 means Chinese) and stores it as "language" in the profile.
void SetLanguageIndex(int index);
// Reads "language" from the profile into the current index, unless this run's language was given on
// the command line. Until a language has been chosen, the desktop's is used: Chinese for a Chinese
// locale, English for any other.
void ReadLanguageSetting();
// The language of this run (--lang; -1 for none), used instead of the profile's and not stored in it.
void OverrideLanguageSetting(int index);

// 0 when the locale's language is Chinese, otherwise 1.
int LocaleLanguageIndex(const QLocale& locale);

// The element of the pair for the current language, decoded as UTF-8.
QString Tr(const TextPair& text);

// Reads the current language's table from the resources and makes it the current table; then emits
// LanguageNotifier::languageChanged(loaded). Returns false (and leaves an empty table) when the
// resource is missing or unreadable.
bool load_language_table();

// Flips the language, stores it and loads the table again (the ribbon command 32805).
void SwitchLanguage();

// The value of key in section "String" of the current table: keys match regardless of case, blanks
// around the value and enclosing quotation marks are removed. Empty when the key is missing or empty.
QString LanguageValue(const QString& key);

// Sets the dialog's title from "IDD<id>_title" and the text of every child that carries the property
// "ctrlId" from "IDD<id>_<ctrlId>"; missing or empty values leave the caption as it is.
void apply_language_table(QWidget* dialog, int dialogId);

// Announces every table load, so open windows relabel themselves (tableLoaded false: the table could
// not be read and captions stay; code texts and the ribbon still follow the language).
class LanguageNotifier : public QObject {
    Q_OBJECT
  public:
    static LanguageNotifier& Instance();

  signals:
    void languageChanged(bool tableLoaded);
};

}  // namespace dsptune
