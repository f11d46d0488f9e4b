/*
 * Picks the settings location at each OpenProfile call; objects opened before UseScratchProfile
 * keep the location they were made with.
 */
#include "gui/shared/profile.h"

namespace dsptune {
namespace {

QString g_scratchFile;

}  // namespace

std::unique_ptr<QSettings> OpenProfile() {
    if (!g_scratchFile.isEmpty()) return std::make_unique<QSettings>(g_scratchFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(kSettingsOrganization, kSettingsApplication);
}

void UseScratchProfile(const QString& file) {
    g_scratchFile = file;
}

}  // namespace dsptune
