/*
 * Keeps one help browser at a time, created on demand, and sets its title and page in the current
 * language on each call.
 */
#include "gui/plugs/plug_help.h"

#include <QPointer>
#include <QTextBrowser>

#include "gui/shared/language.h"

// Q_INIT_RESOURCE declares a function, so it has to be used outside any namespace.
static void InitPlugResources() {
    Q_INIT_RESOURCE(plugs);
}

namespace dsptune {
namespace {

constexpr TextPair kTitle{"智能插座 - 帮助", "Smart plug - Help"};
constexpr TextPair kPage{"qrc:/plugs/help_zh.html", "qrc:/plugs/help_en.html"};
constexpr int kWidth = 560, kHeight = 460;

}  // namespace

QWidget* ShowPlugHelp(QWidget* owner) {
    // Becomes null when closing deletes the window or its owner goes, so the next call creates a
    // new one.
    static QPointer<QTextBrowser> help;
    InitPlugResources();
    if (!help) {
        help = new QTextBrowser(owner);
        help->setWindowFlag(Qt::Window);
        help->setAttribute(Qt::WA_DeleteOnClose);
        help->setObjectName(QStringLiteral("plugHelp"));
        help->resize(kWidth, kHeight);
    }
    help->setWindowTitle(Tr(kTitle));
    help->setSource(QUrl(Tr(kPage)));
    help->show();
    help->raise();
    return help;
}

}  // namespace dsptune
