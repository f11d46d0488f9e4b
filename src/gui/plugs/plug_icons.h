#pragma once
// The plug windows' artwork, drawn in code: the plug list's icons by plug kind and the images of the
// power and switch buttons.
#include <QIcon>

class QToolButton;
class QWidget;

namespace dsptune {

enum class PlugIcon {
    kUnknownPlug,  // 48 x 48, a record that holds no kind
    kSwitchPlug,   // 48 x 48
    kDimmerPlug,   // 48 x 48
    kPowerOn,      // 56 x 56, the Power ON scene and the switch window's on button
    kPowerOff,     // 56 x 56
};

QIcon PlugIconImage(PlugIcon icon);
// The list icon of a plug record's kind byte (1 switch, 2 dimmer, anything else unknown).
QIcon PlugKindIcon(int kind);
// A flat button showing the image, with the pointing hand, carrying control id.
QToolButton* PlugImageButton(PlugIcon icon, int id, QWidget* parent);

}  // namespace dsptune
