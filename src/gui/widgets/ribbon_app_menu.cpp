/*
 * Lays out a popup with a command column, a recent-file pane and a bottom row, and reports what
 * was chosen through two signals. Commands from both rows share makeButton(), which hides the
 * popup before it emits the id. The recent entries are thrown away and rebuilt whenever
 * setRecentFiles() is called, while command buttons stay once added.
 */
#include "gui/widgets/ribbon_app_menu.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "gui/widgets/ribbon_panel.h"
#include "gui/widgets/ribbon_style.h"

namespace dsptune {

CRibbonAppMenu::CRibbonAppMenu(QWidget* parent)
    : QFrame(parent, Qt::Popup),
      commands_(new QVBoxLayout),
      bottom_(new QHBoxLayout),
      recentLabel_(new QLabel(this)),
      recentList_(new QVBoxLayout) {
    setFrameShape(QFrame::Box);
    setStyleSheet(ribbon_style::StyleSheet() +
                  QStringLiteral("CRibbonAppMenu { background: #dbe7f6; border: 1px solid #7b9ebd; }"
                                 "QFrame#recentPane { background: #ffffff; border: 1px solid #a7c0de; }"
                                 "QLabel#recentCaption { font-weight: bold; color: #15428b; padding: 4px;"
                                 " border-bottom: 1px solid #c5d5ea; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto* body = new QHBoxLayout;
    commands_->setSpacing(2);
    // This stretch stays the last item of the column and keeps the commands at the top;
    // addCommand() inserts in front of it.
    commands_->addStretch();
    // The member layouts are created without a parent, and addLayout() is what hands their
    // ownership to the enclosing layout.
    body->addLayout(commands_);

    auto* recentPane = new QFrame(this);
    recentPane->setObjectName("recentPane");
    recentPane->setFixedWidth(kRecentListWidth);
    auto* recentColumn = new QVBoxLayout(recentPane);
    recentColumn->setContentsMargins(2, 2, 2, 2);
    recentLabel_->setObjectName("recentCaption");
    recentColumn->addWidget(recentLabel_);
    recentColumn->addLayout(recentList_);
    recentColumn->addStretch();
    body->addWidget(recentPane);
    outer->addLayout(body);

    // The stretch comes first here, so buttons appended by addBottomCommand() gather at the right
    // edge.
    bottom_->addStretch();
    outer->addLayout(bottom_);
    setMinimumHeight(260);
}

QToolButton* CRibbonAppMenu::makeButton(int id, const QString& text, const QIcon& icon) {
    auto* button = new QToolButton(this);
    TagControl(button, id);
    button->setText(text);
    button->setIcon(icon);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, id] {
        // The popup closes first, so a receiver that opens a dialog does not have the menu still
        // standing over it.
        hide();
        emit command(id);
    });
    return button;
}

QToolButton* CRibbonAppMenu::addCommand(int id, const QString& text, const QIcon& icon) {
    QToolButton* button = makeButton(id, text, icon);
    button->setIconSize(QSize(32, 32));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(130, 42);
    // Placed just before the closing stretch, so commands appear in the order they were added.
    commands_->insertWidget(commands_->count() - 1, button);
    return button;
}

QToolButton* CRibbonAppMenu::addBottomCommand(int id, const QString& text, const QIcon& icon) {
    QToolButton* button = makeButton(id, text, icon);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setStyleSheet("QToolButton { border: 1px solid #8db2e3; background: #f3f7fd; }");
    bottom_->addWidget(button);
    return button;
}

void CRibbonAppMenu::setRecentLabel(const QString& text) {
    recentLabel_->setText(text);
}

void CRibbonAppMenu::setRecentFiles(const QStringList& paths) {
    recent_ = paths;
    // takeAt() gives up the layout item but not the widget it refers to, so both are deleted.
    // Without deleting the widget the old entry would remain a visible child of the menu.
    while (QLayoutItem* item = recentList_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        auto* entry = new QToolButton(this);
        // Object names count from 0 and the shown numbers from 1: the first entry is "recent0" and
        // reads "1 name".
        entry->setObjectName(QStringLiteral("recent%1").arg(i));
        entry->setText(QStringLiteral("%1 %2").arg(i + 1).arg(QFileInfo(path).fileName()));
        entry->setToolTip(path);
        entry->setAutoRaise(true);
        entry->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The lambda holds its own copy of the path, so the entry does not depend on the caller's
        // list.
        connect(entry, &QToolButton::clicked, this, [this, path] {
            hide();
            emit recentFileChosen(path);
        });
        recentList_->addWidget(entry);
    }
}

void CRibbonAppMenu::popupAt(const QPoint& globalTopLeft) {
    // Entries may have changed since the last showing, so the size is brought up to date before
    // the popup is placed.
    adjustSize();
    move(globalTopLeft);
    show();
}

}  // namespace dsptune
