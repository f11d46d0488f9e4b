/*
 * Reads and writes the editor's own values in the profile that OpenProfile returns. Apart from the
 * in-memory option bytes nothing is kept between calls: each function opens the profile for
 * itself. ReadQtOption fills those bytes, callers change them in place through the reference
 * QtOption returns, and StoreQtOption or ResetQtOption writes them back.
 */
#include "gui/app/app_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QWidget>

#include "gui/shared/profile.h"

namespace dsptune {
namespace {

constexpr char kQtOptionKey[] = "QtOption";
constexpr char kRecentGroup[] = "Recent File List";
constexpr char kGeometryKey[] = "WindowGeometry";

// Keys count from 1 while indexes count from 0: index 0 is "File1" and index 9 is "File10".
QString RecentKey(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

}  // namespace

QByteArray DefaultQtOption() {
    // The length is given because a constructor that looks for the terminator would stop at the
    // first zero byte and keep three bytes.
    return QByteArray("\x01\x01\x01\x00\x00\x00\x00\x00", 8);
}

QByteArray& QtOption() {
    static QByteArray option = DefaultQtOption();
    return option;
}

void ReadQtOption() {
    const QByteArray stored = OpenProfile()->value(kQtOptionKey).toByteArray();
    // A missing value or one of any other length gives the default, so the copy keeps its 8 bytes.
    QtOption() = stored.size() == 8 ? stored : DefaultQtOption();
}

bool StoreQtOption() {
    const auto profile = OpenProfile();
    profile->setValue(kQtOptionKey, QtOption());
    // Writes at once, so that status() already reports a failed write.
    profile->sync();
    return profile->status() == QSettings::NoError;
}

void ResetQtOption() {
    QtOption() = DefaultQtOption();
    OpenProfile()->setValue(kQtOptionKey, QtOption());
}

void StoreApplicationLook() {
    OpenProfile()->setValue("ApplicationLook", kApplicationLook);
}

QStringList RecentFiles() {
    const auto profile = OpenProfile();
    profile->beginGroup(kRecentGroup);
    QStringList files;
    for (int i = 0; i < kRecentFileCount; ++i) {
        const QString path = profile->value(RecentKey(i)).toString();
        // Empty slots are skipped, so the result can be shorter than the slot count and has no
        // gaps.
        if (!path.isEmpty()) files << path;
    }
    return files;
}

void AddRecentFile(const QString& path) {
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    QStringList files = RecentFiles();
    // A path that differs only in case counts as the same file and moves to the front instead of
    // appearing twice.
    files.removeIf([&](const QString& other) { return other.compare(full, Qt::CaseInsensitive) == 0; });
    files.prepend(full);
    const auto profile = OpenProfile();
    profile->beginGroup(kRecentGroup);
    // After the prepend the list can hold eleven paths; the loop stores the first ten and removes
    // the keys of unused slots.
    for (int i = 0; i < kRecentFileCount; ++i) {
        if (i < files.size())
            profile->setValue(RecentKey(i), files[i]);
        else
            profile->remove(RecentKey(i));
    }
}

QSize FirstRunWindowSize(const QSize& available, const QSize& minimum) {
    // The minimum is applied last and wins: 1366 x 728 available with a minimum of 1400 x 800
    // gives 1400 x 800.
    return available.boundedTo(kFirstRunMaximumSize).expandedTo(minimum);
}

void RestoreWindowGeometry(QWidget& window) {
    if (window.restoreGeometry(OpenProfile()->value(kGeometryKey).toByteArray())) return;
    const QScreen* screen = window.screen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(), kFirstRunMaximumSize);
    QRect frame(QPoint(), FirstRunWindowSize(available.size(), window.minimumSize()));
    frame.moveCenter(available.center());
    window.setGeometry(frame);
}

void StoreWindowGeometry(const QWidget& window) {
    OpenProfile()->setValue(kGeometryKey, window.saveGeometry());
}

}  // namespace dsptune
