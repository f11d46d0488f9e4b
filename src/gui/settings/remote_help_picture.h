#pragma once
// The remote window's help picture (control 1216): a remote control drawn with its 25 learnable keys,
// each numbered as the function buttons are ordered, titled in the given language.
#include <QPixmap>

namespace dsptune {

// language 0 Chinese, 1 English.
QPixmap RemoteHelpPicture(int language);

}  // namespace dsptune
