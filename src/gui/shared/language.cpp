#include "gui/shared/language.h"

#include <QDialog>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QMetaProperty>
#include <QStringDecoder>
#include <QWidget>

#include "core/link/trace.h"
#include "gui/shared/language_table.h"
#include "gui/shared/profile.h"

// The tables live in the static GUI library; referencing the resource initialiser keeps it linked.
static void InitLanguageResources() {
    static bool registered = false;
    if (!registered) {
        Q_INIT_RESOURCE(lang);
        registered = true;
    }
}

namespace dsptune {
namespace {

int g_language = 0;
int g_languageOverride = -1;      // --lang, or -1
QHash<QString, QString> g_table;  // keys of section "String", lower case

// Resources "LANG" 331 (Chinese) and 332 (English).
QString TablePath(int language) {
    return language == 1 ? ":/lang/332.ini" : ":/lang/331.ini";
}

// Sets a control's caption: its "text" property, or "title" for group boxes.
void SetCaption(QWidget* control, const QString& caption) {
    for (const char* name : {"text", "title"}) {
        const int index = control->metaObject()->indexOfProperty(name);
        if (index >= 0 && control->metaObject()->property(index).isWritable()) {
            control->setProperty(name, caption);
            return;
        }
    }
}

// Children in creation (Z) order; embedded dialogs and pages (QDialog, or a "dialogId" property) carry
// their own table entries and are left to their own relabelling.
void ApplyToChildren(QWidget* parent, int dialogId) {
    for (QObject* object : parent->children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || qobject_cast<QDialog*>(child) ||
            child->property("dialogId").isValid())
            continue;
        bool hasId = false;
        const int ctrlId = child->property("ctrlId").toInt(&hasId);
        if (hasId) {
            const QString value = LanguageValue(QString("IDD%1_%2").arg(dialogId).arg(ctrlId));
            if (!value.isEmpty()) SetCaption(child, value);
        }
        ApplyToChildren(child, dialogId);
    }
}

}  // namespace

int LanguageIndex() {
    return g_language;
}

void SetLanguageIndex(int index) {
    g_language = index == 1 ? 1 : 0;
    OpenProfile()->setValue("language", g_language);
}

int LocaleLanguageIndex(const QLocale& locale) {
    return locale.language() == QLocale::Chinese ? 0 : 1;
}

void ReadLanguageSetting() {
    // The desktop's first user-interface language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG on Unix).
    const QLocale desktop(QLocale::system().uiLanguages().value(0, QStringLiteral("C")));
    const int stored = OpenProfile()->value("language", LocaleLanguageIndex(desktop)).toInt();
    g_language = (g_languageOverride >= 0 ? g_languageOverride : stored) == 1 ? 1 : 0;
}

void OverrideLanguageSetting(int index) {
    g_languageOverride = index;
}

QString Tr(const TextPair& text) {
    return QString::fromUtf8(text[g_language]);
}

bool load_language_table() {
    InitLanguageResources();
    g_table.clear();
    QFile file(TablePath(g_language));
    QStringDecoder gbk("GBK");
    // Without a GBK decoder the table cannot be read either: the captions stay as they are.
    const bool loaded = gbk.isValid() && file.open(QIODevice::ReadOnly);
    if (loaded) {
        g_table = ParseStringSection(gbk(file.readAll()));
    } else {
        Trace("load_language_table: no table for language %d\n", g_language);
    }
    emit LanguageNotifier::Instance().languageChanged(loaded);
    return loaded;
}

void SwitchLanguage() {
    SetLanguageIndex(1 - g_language);
    load_language_table();
}

QString LanguageValue(const QString& key) {
    return g_table.value(key.trimmed().toLower());
}

void apply_language_table(QWidget* dialog, int dialogId) {
    const QString title = LanguageValue(QString("IDD%1_title").arg(dialogId));
    if (!title.isEmpty()) dialog->setWindowTitle(title);
    ApplyToChildren(dialog, dialogId);
}

LanguageNotifier& LanguageNotifier::Instance() {
    static LanguageNotifier notifier;
    return notifier;
}

}  // namespace dsptune
