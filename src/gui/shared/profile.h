#pragma once
// The editor's settings ("language", "QtOption", "IPAddr", "IPPort", "ApplicationLook", the recent
// files, the window geometry), kept under the name dsptune in the platform's place for a user's
// application settings (~/.config/dsptune/dsptune.conf on Linux). A run that must leave them alone
// (a screenshot) keeps them in a scratch file instead.
#include <QSettings>
#include <QString>
#include <memory>

namespace dsptune {

inline constexpr char kSettingsOrganization[] = "dsptune";
inline constexpr char kSettingsApplication[] = "dsptune";

// The settings of this run: the user's, or the scratch file UseScratchProfile named.
std::unique_ptr<QSettings> OpenProfile();
// From now on OpenProfile reads and writes file (an INI file) instead of the user's settings; an
// empty path returns to the user's.
void UseScratchProfile(const QString& file);

}  // namespace dsptune
