#pragma once
// The editor's own profile values besides the language: "QtOption" (the three channel-pair link flags
// and five unused bytes), "ApplicationLook" and the list of the ten most recent mode files.
#include <QByteArray>
#include <QString>
#include <QStringList>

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

}  // namespace dsptune
