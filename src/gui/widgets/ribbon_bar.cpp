/*
 * Assembles a ribbon from an application button, category tabs and a stack of pages, and funnels
 * the ids of its menu, panels and tab buttons into one command() signal. A category's contents can
 * wait as steps from buildWhenShown() until build() runs them, either because the category is
 * activated or because a lookup needs it. An event filter on the whole widget tree folds panels,
 * reports wheel turns, swallows right clicks and marks the id index stale. Lookups refresh that
 * index only when it is stale.
 */
#include "gui/widgets/ribbon_bar.h"

#include <QAction>
#include <QButtonGroup>
#include <QChildEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QWheelEvent>

#include "gui/widgets/command_menu.h"
#include "gui/widgets/ribbon_app_menu.h"
#include "gui/widgets/ribbon_icons.h"
#include "gui/widgets/ribbon_panel.h"
#include "gui/widgets/ribbon_style.h"

namespace dsptune {
namespace {

// Maps ids to the tagged descendants of root. When an id occurs twice, the first one found is
// kept. The QPointer entries turn null when their object is deleted, so a lookup cannot return a
// dangling pointer.
template <class T>
void IndexTagged(const QObject& root, QHash<int, QPointer<T>>& index) {
    index.clear();
    for (T* child : root.findChildren<T*>()) {
        const QVariant id = child->property("ctrlId");
        if (id.isValid() && !index.contains(id.toInt())) index.insert(id.toInt(), child);
    }
}

}  // namespace

CRibbonBar::CRibbonBar(QWidget* parent)
    : QWidget(parent),
      appButton_(new QToolButton(this)),
      appMenu_(new CRibbonAppMenu(this)),
      tabRow_(new QHBoxLayout),
      tabButtons_(new QHBoxLayout),
      tabGroup_(new QButtonGroup(this)),
      pages_(new QStackedWidget(this)) {
    setContextMenuPolicy(Qt::PreventContextMenu);
    setStyleSheet(ribbon_style::StyleSheet());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    appButton_->setProperty("ribbonRole", "application");
    appButton_->setAccessibleName(QStringLiteral("Menu"));
    appButton_->setIcon(RibbonIconImage(RibbonIcon::kApplication));
    appButton_->setIconSize(QSize(45, 45));
    appButton_->setFixedSize(47, 47);
    connect(appButton_, &QToolButton::clicked, this,
            [this] { appMenu_->popupAt(appButton_->mapToGlobal(QPoint(0, appButton_->height()))); });
    connect(appMenu_, &CRibbonAppMenu::command, this, &CRibbonBar::command);

    auto* grid = new QGridLayout(this);
    // Tight margins: both categories' panels fit the frame's minimum width in either language.
    grid->setContentsMargins(1, 2, 1, 3);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(0);
    grid->addWidget(appButton_, 0, 0, 2, 1, Qt::AlignTop);
    tabRow_->setSpacing(1);
    // Tabs are inserted to the left of this stretch and tabButtons_ follows it, which keeps the
    // extra buttons at the right end.
    tabRow_->addStretch();
    tabButtons_->setSpacing(2);
    tabRow_->addLayout(tabButtons_);
    grid->addLayout(tabRow_, 0, 1);
    pages_->setFixedHeight(ribbon_style::kPanelAreaHeight);
    grid->addWidget(pages_, 1, 1);
    tabGroup_->setExclusive(true);
    setKeyTip(appButton_, QLatin1Char('F'));
    // Covers the widgets created so far; later ones are picked up through their ChildAdded events.
    watch(this);
}

void CRibbonBar::setKeyTip(QToolButton* button, QChar key) {
    // The button owns the shortcut, and the key goes through click(), so it has the same effect as
    // the mouse and does nothing while the button is disabled.
    auto* shortcut = new QShortcut(QKeySequence(QStringLiteral("Alt+%1").arg(key)), button);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, button, &QToolButton::click);
}

int CRibbonBar::addCategory(const QString& name) {
    const int index = int(categories_.size());
    auto* tab = new QToolButton(this);
    tab->setProperty("ribbonRole", "tab");
    tab->setCheckable(true);
    tab->setText(name);
    tabGroup_->addButton(tab, index);
    // The index equals the number of tabs already there, so the new tab lands after them and
    // before the stretch.
    tabRow_->insertWidget(index, tab);
    connect(tab, &QToolButton::clicked, this, [this, index] { setActiveCategory(index); });

    auto* page = new QWidget(pages_);
    auto* panels = new QHBoxLayout(page);
    panels->setContentsMargins(0, 2, 0, 2);
    panels->setSpacing(1);
    panels->addStretch();
    pages_->addWidget(page);
    // The first category counts as built from the start, because active_ is still negative here.
    // Steps given to it run at once, and it sends no categoryBuilt().
    categories_.push_back({tab, page, panels, {}, active_ < 0, {}});
    if (active_ < 0) {
        active_ = index;
        tab->setChecked(true);
        pages_->setCurrentIndex(index);
    }
    return index;
}

QString CRibbonBar::categoryName(int index) const {
    return categories_.at(size_t(index)).tab->text();
}

void CRibbonBar::setCategoryName(int index, const QString& name) {
    categories_.at(size_t(index)).tab->setText(name);
}

void CRibbonBar::setActiveCategory(int index) {
    if (index < 0 || index >= categoryCount()) return;
    // Done before the test for an unchanged index, so the tab shows as checked after a
    // programmatic call too.
    categories_[size_t(index)].tab->setChecked(true);
    if (index == active_) return;
    // Building comes before the page switch, so the page already has its panels when it appears.
    // Listeners therefore get categoryBuilt() before categoryChanged().
    build(index);
    active_ = index;
    pages_->setCurrentIndex(index);
    emit categoryChanged(index);
}

void CRibbonBar::buildWhenShown(int category, std::function<void()> step) {
    Category& c = categories_.at(size_t(category));
    // Steps for a built category run immediately; the others queue up and later run in the order
    // they were given.
    if (c.built)
        step();
    else
        c.waitingSteps.push_back(std::move(step));
}

bool CRibbonBar::isBuilt(int category) const {
    return categories_.at(size_t(category)).built;
}

void CRibbonBar::build(int category) {
    Category& c = categories_.at(size_t(category));
    if (c.built) return;
    // Set before the steps run: a step that calls panel() or element() comes back into build(),
    // which must return instead of starting over. A step that calls buildWhenShown() for this
    // category gets its work done at once.
    c.built = true;
    // A step may look its own elements up: the list is taken first.
    const std::vector<std::function<void()>> steps = std::move(c.waitingSteps);
    c.waitingSteps.clear();
    for (const auto& step : steps) step();
    emit categoryBuilt(category);
}

void CRibbonBar::buildAll() {
    for (int c = 0; c < categoryCount(); ++c) build(c);
}

CRibbonPanel* CRibbonBar::addPanel(int category, const QString& caption) {
    Category& c = categories_.at(size_t(category));
    auto* panel = new CRibbonPanel(caption, c.page);
    panel->setCaption(caption);
    connect(panel, &CRibbonPanel::command, this, &CRibbonBar::command);
    // Goes in front of the page's closing stretch, so panels line up from the left in the same
    // order as panelList.
    c.panels->insertWidget(c.panels->count() - 1, panel);
    c.panelList.push_back(panel);
    return panel;
}

CRibbonPanel* CRibbonBar::panel(int category, int index) {
    // Asking for a panel builds its category, which can emit categoryBuilt() although the page is
    // not shown. Without this, panels still waiting in a step would be missing from the list.
    build(category);
    const auto& list = categories_.at(size_t(category)).panelList;
    return index >= 0 && size_t(index) < list.size() ? list[size_t(index)] : nullptr;
}

int CRibbonBar::panelCount(int category) {
    build(category);
    return int(categories_.at(size_t(category)).panelList.size());
}

QToolButton* CRibbonBar::addTabButton(int id, const QString& text, const QIcon& icon) {
    auto* button = new QToolButton(this);
    TagControl(button, id);
    button->setText(text);
    button->setAutoRaise(true);
    if (!icon.isNull()) {
        button->setIcon(icon);
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    connect(button, &QToolButton::clicked, this, [this, id] { emit command(id); });
    tabButtons_->addWidget(button);
    return button;
}

QToolButton* CRibbonBar::addTabMenuButton(int id, const QString& text,
                                          const std::vector<std::pair<int, QString>>& items) {
    QToolButton* button = addTabButton(id, text);
    // In this mode the button face still sends its own id, and only the arrow part opens the menu.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    AttachCommandMenu(button, items, [this](int itemId) { emit command(itemId); });
    return button;
}

QWidget* CRibbonBar::element(int id) {
    // Tries the built categories first, so finding a visible control does not force the others to
    // be built. An id that exists nowhere builds them all and yields null.
    if (QWidget* found = builtElement(id)) return found;
    buildAll();
    return builtElement(id);
}

QWidget* CRibbonBar::builtElement(int id) const {
    indexElements();
    return elements_.value(id);
}

QAction* CRibbonBar::action(int id) {
    if (QAction* found = builtAction(id)) return found;
    buildAll();
    return builtAction(id);
}

QAction* CRibbonBar::builtAction(int id) const {
    indexElements();
    return actions_.value(id);
}

void CRibbonBar::indexElements() const {
    // Both maps are refreshed together, since one flag stands for the two. Several changes in a
    // row cost a single rebuild at the next lookup.
    if (!indexStale_) return;
    IndexTagged(*this, elements_);
    IndexTagged(*this, actions_);
    indexStale_ = false;
}

void CRibbonBar::fitPanels(QObject* page) {
    for (const Category& c : categories_) {
        if (c.page != page) continue;
        int inPlace = 0;
        // Spacing is counted once per panel: three panels of 100 with a spacing of 1 need 303, so
        // a page 300 wide folds all of them and one 303 wide folds none. Objects that are not a
        // category page match nothing and change nothing.
        for (const CRibbonPanel* panel : c.panelList) inPlace += panel->widthInPlace() + c.panels->spacing();
        const bool fold = inPlace > c.page->contentsRect().width();
        for (CRibbonPanel* panel : c.panelList) panel->setFolded(fold);
    }
}

void CRibbonBar::watch(QObject* object) {
    // Installing the same filter again does not make it run twice, so a widget may safely pass
    // through here more than once.
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType()) watch(child);
}

bool CRibbonBar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded: {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // The child may still be under construction, so only its widget type is tested. Once
            // watched, it reports its own later children the same way.
            if (child->isWidgetType()) watch(child);
            indexStale_ = true;
            break;
        }
        case QEvent::ChildRemoved:
        // TagControl() sets the id after the control has become a child, so the addition alone
        // would leave an index built in between without it.
        case QEvent::DynamicPropertyChange:
            indexStale_ = true;
            break;
        case QEvent::Wheel: {
            auto* wheel = static_cast<QWheelEvent*>(event);
            emit wheelTurned(wheel->globalPosition().toPoint(), wheel->angleDelta().y());
            // Consumed here, so a turn over the ribbon reaches no control in it and acts only
            // through the signal.
            return true;
        }
        case QEvent::MouseButtonDblClick:
            // A double-click on a category tab would minimise a ribbon; ours never does.
            return watched == this || watched->property("ribbonRole").toString() == "tab";
        case QEvent::Resize:
        // A page also gets this event when a panel's size needs change, so folding is reconsidered
        // without the window being resized.
        case QEvent::LayoutRequest:
            fitPanels(watched);
            break;
        case QEvent::ContextMenu:
            return true;
        case QEvent::MouseButtonPress:
            // Only right presses are stopped; other buttons continue to the control.
            return static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
        default:
            break;
    }
    return QWidget::eventFilter(watched, event);
}

void CRibbonBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, ribbon_style::kFrameTop);
    fill.setColorAt(1, ribbon_style::kFrameBottom);
    p.fillRect(rect(), fill);
    p.setPen(ribbon_style::kPanelBorder);
    p.drawLine(0, height() - 1, width(), height() - 1);
}

}  // namespace dsptune
