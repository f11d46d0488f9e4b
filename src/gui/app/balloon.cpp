/*
 * Shows short notices through one tray icon that is created on first use and afterwards only
 * hidden and shown again. ShowBalloon starts a single-shot timer with each balloon; the timer and
 * the user's clicks both end in RemoveBalloonIcon.
 */
#include "gui/app/balloon.h"

#include <QApplication>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>

namespace dsptune {
namespace {

// QPointer turns null when its object is destroyed, so a closed window's status bar or a tray icon
// deleted with the application is not used again.
QPointer<QSystemTrayIcon> g_tray;
QPointer<QStatusBar> g_statusBar;
QPointer<QTimer> g_removeTimer;  // timer 990

QSystemTrayIcon* TrayIcon() {
    if (!g_tray) {
        g_tray =
            new QSystemTrayIcon(QApplication::windowIcon().isNull()
                                    ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
                                    : QApplication::windowIcon(),
                                qApp);
        // A left click, double-click or right click on the icon, or a click on its balloon, removes it.
        QObject::connect(g_tray, &QSystemTrayIcon::activated, g_tray,
                         [](QSystemTrayIcon::ActivationReason reason) {
                             // A middle click leaves the icon in place.
                             if (reason != QSystemTrayIcon::MiddleClick) RemoveBalloonIcon();
                         });
        QObject::connect(g_tray, &QSystemTrayIcon::messageClicked, g_tray, [] { RemoveBalloonIcon(); });
        // The timer is created with the icon and is its child, so whenever g_tray is set the timer
        // exists too.
        g_removeTimer = new QTimer(g_tray);
        g_removeTimer->setSingleShot(true);
        QObject::connect(g_removeTimer, &QTimer::timeout, g_tray, [] { RemoveBalloonIcon(); });
    }
    return g_tray;
}

}  // namespace

void ShowBalloon(const QString& text, const QString& title, int milliseconds) {
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        if (g_statusBar) g_statusBar->showMessage(text, milliseconds);
        return;
    }
    QSystemTrayIcon* tray = TrayIcon();
    // The icon must be visible before showMessage can display a balloon.
    tray->show();
    tray->showMessage(title, text, QSystemTrayIcon::Information, milliseconds);
    // Starting a running timer restarts it, so a second balloon gets its full time.
    g_removeTimer->start(milliseconds);
}

void SetBalloonStatusBar(QStatusBar* bar) {
    g_statusBar = bar;
}

void RemoveBalloonIcon() {
    if (g_tray) {
        g_removeTimer->stop();
        g_tray->hide();
    }
}

QSystemTrayIcon* BalloonTrayIcon() {
    return g_tray;
}

}  // namespace dsptune
