#pragma once
// The editor's own profile values besides the language: "QtOption" (the three channel-pair link flags
// and five unused bytes), "ApplicationLook", the list of the ten most recent mode files and the main
// window's geometry.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace dsptune {

inline constexpr int kRecentFileCount = 10;
inline constexpr int kApplicationLook = 215;
// 01 01 01 00 00 00 00 00
QByteArray DefaultQtOption();

// The process-wide copy of "QtOption" (8 bytes), read from the profile by ReadQtOption.
QByteArray& QtOption();
void ReadQtOption();
// Writes the copy to the profile; false when the profile could not be written.
bool StoreQtOption();
// Back to the default, stored in the profile at once (machine reset).
void ResetQtOption();

void StoreApplicationLook();

// Most recent first; files that were listed keep their place only by being added again.
QStringList RecentFiles();
void AddRecentFile(const QString& path);

// The first run's window: the available screen area up to 1600 x 900, never below the minimum.
inline constexpr QSize kFirstRunMaximumSize{1600, 900};
QSize FirstRunWindowSize(const QSize& available, const QSize& minimum);
// The geometry the window had when the editor last closed; on a first run the first-run size,
// centred on the window's screen.
void RestoreWindowGeometry(QWidget& window);
void StoreWindowGeometry(const QWidget& window);

}  // namespace dsptune
