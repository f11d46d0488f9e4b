/*
 * Shows the present plugs as icons and turns clicks into requests. Each item carries its node
 * number, which the signals pass to the owner; the owner decides what a click, a right click or an
 * addition opens. Removal is the exception and goes straight to the plug operations. refresh()
 * rebuilds the icons from the mirrored records, so it has to be called after those change.
 */
#include "gui/plugs/dlg_zwave_list.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/plugs/plug_record.h"
#include "core/state/session.h"
#include "gui/plugs/plug_icons.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/shared/language.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kDelete{"删除插座", "Delete plug"};
constexpr TextPair kAdd{"添加插座", "Add plug"};
constexpr char kColumn[] = "设备列表";
constexpr int kGridWidth = 96, kGridHeight = 84;

}  // namespace

CDlgZwaveList::CDlgZwaveList(Session& session, CPlugOperations& operations, QWidget* parent)
    : QWidget(parent),
      session_(session),
      operations_(operations),
      list_(TagControl(new QListWidget(this), plug_ids::kPlugList)),
      delete_(TagControl(new QPushButton(this), plug_ids::kDeletePlug)),
      add_(TagControl(new QPushButton(this), plug_ids::kAddPlug)) {
    setProperty("dialogId", plug_ids::kListPage);
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kIconSize, kIconSize));
    // Larger than the icon alone, leaving room for the name wrapped beneath it.
    list_->setGridSize(QSize(kGridWidth, kGridHeight));
    list_->setResizeMode(QListView::Adjust);
    list_->setMovement(QListView::Static);
    list_->setWordWrap(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Needed for customContextMenuRequested to be emitted; no menu follows, as a right click leads
    // directly to the plug's properties.
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    list_->setAccessibleName(QString::fromUtf8(kColumn));
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit plugClicked(item->data(Qt::UserRole).toInt()); });
    connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        // The point is in viewport coordinates, just what itemAt() expects. A right click between
        // the icons finds no item and does nothing.
        if (QListWidgetItem* item = list_->itemAt(point)) {
            // Selects the plug first, so the highlighted icon is the one whose properties are
            // asked for.
            list_->setCurrentItem(item);
            emit propertiesRequested(item->data(Qt::UserRole).toInt());
        }
    });
    connect(delete_, &QPushButton::clicked, this, [this] {
        // removePlug() is given no node: the selected icon plays no part in this call.
        if (operations_.connectedOrNotice()) operations_.removePlug();
    });
    connect(add_, &QPushButton::clicked, this, [this] {
        // Without a connection the notice is all that happens. Otherwise the owner is asked, since
        // kind and name are still to be entered.
        if (operations_.connectedOrNotice()) emit addRequested();
    });

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(delete_);
    buttons->addWidget(add_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    retranslate();
    // Separate from retranslate(), which renews the button captions but not the icons.
    refresh();
}

void CDlgZwaveList::refresh() {
    // Deletes the items and the selection with them; the new order is that of Plugs().
    list_->clear();
    for (int node : session_.plugs.nodes.Plugs()) {
        const PlugRecord record = MirroredPlugRecord(session_.plugs, node);
        auto* item = new QListWidgetItem(PlugKindIcon(record.kind), QString::fromStdU16String(record.name));
        // The node number is what both click handlers read back; the position in the list says
        // nothing about it.
        item->setData(Qt::UserRole, node);
        // The item was made without a parent; from here the list owns it, and the next clear()
        // deletes it.
        list_->addItem(item);
    }
}

void CDlgZwaveList::retranslate() {
    delete_->setText(Tr(kDelete));
    add_->setText(Tr(kAdd));
    apply_language_table(this, plug_ids::kListPage);
}

}  // namespace dsptune
