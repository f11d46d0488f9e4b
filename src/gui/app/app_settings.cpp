#include "gui/app/app_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "gui/shared/language.h"

namespace dsptune {
namespace {

constexpr char kQtOptionKey[] = "QtOption";
constexpr char kRecentGroup[] = "Recent File List";

QString RecentKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

QByteArray DefaultQtOption() {
    return QByteArray("\x01\x01\x01\x00\x00\x00\x00\x00", 8);
}

QByteArray& QtOption() {
    static QByteArray option = DefaultQtOption();
    return option;
}

void ReadQtOption() {
    QSettings profile(kSettingsOrganization, kSettingsApplication);
    const QByteArray stored = profile.value(kQtOptionKey).toByteArray();
    QtOption() = stored.size() == 8 ? stored : DefaultQtOption();
}

bool StoreQtOption() {
    QSettings profile(kSettingsOrganization, kSettingsApplication);
    profile.setValue(kQtOptionKey, QtOption());
    profile.sync();
    return profile.status() == QSettings::NoError;
}

void ResetQtOption() {
    QtOption() = DefaultQtOption();
    QSettings(kSettingsOrganization, kSettingsApplication).setValue(kQtOptionKey, QtOption());
}

void StoreApplicationLook() {
    QSettings(kSettingsOrganization, kSettingsApplication).setValue("ApplicationLook", kApplicationLook);
}

QStringList RecentFiles() {
    QSettings profile(kSettingsOrganization, kSettingsApplication);
    profile.beginGroup(kRecentGroup);
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = profile.value(RecentKey(i)).toString();
        if (!path.isEmpty()) files << path;
    }
    return files;
}

void AddRecentFile(const QString& path) {
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QStringList files = RecentFiles();
    files.removeIf([&](const QString& other) { return other.compare(full, Qt::CaseInsensitive) == 0; });
    files.prepend(full);
    QSettings profile(kSettingsOrganization, kSettingsApplication);
    profile.beginGroup(kRecentGroup);
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < files.size())
            profile.setValue(RecentKey(i), files[i]);
        else
            profile.remove(RecentKey(i));
    }
}

}  // namespace dsptune
