#pragma once
// The ribbon's artwork, drawn in code: the application button orb, the panel icon, the mode and file
// buttons, the about button, the wireless-microphone panel and the window icon.
#include <QIcon>

namespace dsptune {

enum class RibbonIcon {
    kApplication,  // 45 x 45 orb of the application button
    kPanel,        // 16 x 16, icon 1 of the panel list
    kAbout,        // 16 x 16, icon 0 of the panel list
    kLoadMode,     // 16 x 16
    kSaveMode,     // 16 x 16
    kOpenFile,     // 32 x 32, menu and large buttons
    kSaveFile,     // 32 x 32
    kExit,         // 16 x 16
    kWirelessMic,  // 16 x 16, the folded wireless-microphone panel
    kWindow,       // 64 x 64 program icon
};

QIcon RibbonIconImage(RibbonIcon icon);

}  // namespace dsptune
