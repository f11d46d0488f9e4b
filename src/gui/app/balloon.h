#pragma once
// Tray balloons: the tray icon appears with an information balloon and is removed again after the
// given time (timer 990) or when the user clicks it. Without a system tray the text goes to the status
// bar for the same time.
#include <QString>

class QStatusBar;
class QSystemTrayIcon;

namespace dsptune {

void ShowBalloon(const QString& text, const QString& title, int milliseconds);
// Where the text goes when there is no tray (nullptr: nowhere).
void SetBalloonStatusBar(QStatusBar* bar);
// Removes the tray icon now (shutdown).
void RemoveBalloonIcon();
// The tray icon while it exists, otherwise nullptr.
QSystemTrayIcon* BalloonTrayIcon();

}  // namespace dsptune
