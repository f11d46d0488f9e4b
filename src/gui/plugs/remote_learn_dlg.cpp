/*
 * Shows the infrared keys of the chosen plug and lets the user learn, transmit, rename or clear
 * one. The key file in the operations' folder holds the data; the tree is a view that refreshKeys
 * rebuilds from it after a rename or clear, on the choice of another plug and on learnPageChanged.
 * The buttons pass selectionOrNotice first, then use the selected row directly as the key number.
 * Learning and transmitting go through CPlugOperations, while renaming and clearing write the file
 * from here.
 */
#include "gui/plugs/remote_learn_dlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/plugs/ir_key_file.h"
#include "core/state/session.h"
#include "gui/plugs/plug_choice.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/plugs/plug_shell.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kPlugCaption{"插座", "Plug"};
constexpr TextPair kKeyNameCaption{"遥控键名称", "Key name"};
constexpr TextPair kLearnText{"学习键码", "Learn"};
constexpr TextPair kTransmitText{"发射测试", "Transmit"};
constexpr TextPair kRenameText{"重命名", "Rename"};
constexpr TextPair kClearText{"清除键码", "Clear"};
constexpr TextPair kHeaders[3]{{"序号", "Index"}, {"遥控键名称", "Key name"}, {"状态", "Status"}};
constexpr int kColumnWidths[3]{45, 120, 100};
constexpr TextPair kReady{"已学习", "Ready"};
constexpr TextPair kNotReady{"未学习", "Not Ready"};
constexpr TextPair kSelectRow{"请在列表中选择一个按键", "Please select a row"};
constexpr TextPair kSelectKeyRow{"请在列表中选择一个按键", "Please select a key row"};
constexpr char kEmptyKeyName[] = "遥控键名称不能为空字符串!";

}  // namespace

CRemoteLearnDlg::CRemoteLearnDlg(Session& session, CPlugOperations& operations, const PlugShell& shell,
                                 QWidget* parent)
    : QWidget(parent),
      session_(session),
      operations_(operations),
      shell_(shell),
      plugs_(TagControl(new QComboBox(this), plug_ids::kLearnPlugCombo)),
      keys_(TagControl(new QTreeWidget(this), plug_ids::kKeyList)),
      name_(TagControl(new QLineEdit(this), plug_ids::kKeyName)),
      plugLabel_(TagControl(new QLabel(this), plug_ids::kLearnPlugLabel)),
      nameLabel_(TagControl(new QLabel(this), plug_ids::kKeyNameLabel)),
      learn_(TagControl(new QPushButton(this), plug_ids::kLearn)),
      transmit_(TagControl(new QPushButton(this), plug_ids::kTransmit)),
      rename_(TagControl(new QPushButton(this), plug_ids::kRename)),
      clear_(TagControl(new QPushButton(this), plug_ids::kClearKey)) {
    setProperty("dialogId", plug_ids::kLearnPage);
    keys_->setColumnCount(3);
    keys_->setRootIsDecorated(false);
    keys_->setAllColumnsShowFocus(true);
    for (int column = 0; column < 3; ++column) keys_->setColumnWidth(column, kColumnWidths[column]);
    plugs_->setMinimumContentsLength(12);

    connect(plugs_, &QComboBox::currentIndexChanged, this, &CRemoteLearnDlg::refreshKeys);
    // Copies the clicked key's name into the edit field, ready for rename.
    connect(keys_, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { name_->setText(item->text(1)); });
    connect(learn_, &QPushButton::clicked, this, [this] {
        // learnKey and transmitKey do not check the connection, so true is passed here. The
        // dereferences rely on the check having found both a plug and a row.
        if (selectionOrNotice(true, kSelectRow)) operations_.learnKey(*selectedNode(), *selectedRow());
    });
    connect(transmit_, &QPushButton::clicked, this, [this] {
        if (selectionOrNotice(true, kSelectRow)) operations_.transmitKey(*selectedNode(), *selectedRow());
    });
    connect(rename_, &QPushButton::clicked, this, &CRemoteLearnDlg::rename);
    connect(clear_, &QPushButton::clicked, this, &CRemoteLearnDlg::clearKey);
    connect(&operations_, &CPlugOperations::learnPageChanged, this, &CRemoteLearnDlg::refreshKeys);

    auto* top = new QHBoxLayout;
    top->addWidget(plugLabel_);
    top->addWidget(plugs_);
    top->addStretch();
    auto* edit = new QHBoxLayout;
    edit->addWidget(nameLabel_);
    edit->addWidget(name_, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(learn_, 0, 0);
    buttons->addWidget(transmit_, 0, 1);
    buttons->addWidget(rename_, 1, 0);
    buttons->addWidget(clear_, 1, 1);
    auto* side = new QVBoxLayout;
    side->addLayout(edit);
    side->addLayout(buttons);
    side->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(keys_, 1);
    body->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addLayout(body, 1);
    // The combo box is still empty here, so the key refresh inside finds no plug and stops;
    // refresh then fills the box.
    retranslate();
    refresh();
}

void CRemoteLearnDlg::refresh() {
    FillPlugChoice(plugs_, session_.plugs);
    // FillPlugChoice blocks the box's signals, so the keys have to be reloaded explicitly.
    refreshKeys();
}

void CRemoteLearnDlg::refreshKeys() {
    // Read before clear removes the items; restoring it below keeps the same key selected when
    // only its name or status changed.
    const std::optional<int> row = selectedRow();
    keys_->clear();
    const std::optional<int> node = selectedNode();
    // Without a chosen plug the list stays empty and no file is touched.
    if (!node) return;
    const std::filesystem::path& folder = operations_.keyFolder();
    EnsureIrKeyFile(folder, *node);
    int number = 0;
    // The shown number is one above the row index: the row numbered 5 is key 4 for the operations
    // and the key file.
    for (const IrKey& key : ReadIrKeys(folder, *node)) {
        auto* item = new QTreeWidgetItem(keys_, {QString::number(++number), QString::fromStdString(key.name),
                                                 Tr(key.learned ? kReady : kNotReady)});
        item->setTextAlignment(2, Qt::AlignCenter);
    }
    // The remembered row may not exist if the new list is shorter.
    if (row && *row < keys_->topLevelItemCount()) keys_->setCurrentItem(keys_->topLevelItem(*row));
}

void CRemoteLearnDlg::retranslate() {
    plugLabel_->setText(Tr(kPlugCaption));
    nameLabel_->setText(Tr(kKeyNameCaption));
    learn_->setText(Tr(kLearnText));
    transmit_->setText(Tr(kTransmitText));
    rename_->setText(Tr(kRenameText));
    clear_->setText(Tr(kClearText));
    fillHeader();
    apply_language_table(this, plug_ids::kLearnPage);
    // The status texts are translated when the rows are built, so the rows have to be built anew.
    refreshKeys();
}

void CRemoteLearnDlg::fillHeader() {
    QStringList headers;
    for (const TextPair& header : kHeaders) headers << Tr(header);
    keys_->setHeaderLabels(headers);
    keys_->headerItem()->setTextAlignment(2, Qt::AlignCenter);
}

std::optional<int> CRemoteLearnDlg::selectedNode() const {
    return ChosenPlug(plugs_);
}

std::optional<int> CRemoteLearnDlg::selectedRow() const {
    QTreeWidgetItem* item = keys_->currentItem();
    // The current item can be unselected, and acting on it would hit a key the user does not see
    // marked.
    if (!item || !item->isSelected()) return std::nullopt;
    return keys_->indexOfTopLevelItem(item);
}

// Tests connection, plug and row in this order and shows one notice for the first that fails. A
// true result means that selectedNode and selectedRow both hold values. With needsDevice false the
// connection is not tested.
bool CRemoteLearnDlg::selectionOrNotice(bool needsDevice, const TextPair& noRow) {
    if (needsDevice && !operations_.connectedOrNotice()) return false;
    const TextPair* refusal = !selectedNode() ? &plug_texts::kSelectPlug : !selectedRow() ? &noRow : nullptr;
    if (refusal) shell_.notice(Tr(*refusal), plug_texts::kNoticeMs);
    return refusal == nullptr;
}

void CRemoteLearnDlg::rename() {
    const QString name = name_->text();
    // Tested before the selection, so an empty name brings up the message box even when no row is
    // selected.
    if (name.isEmpty()) return shell_.inform(QString::fromUtf8(kEmptyKeyName), window()->windowTitle());
    // Renaming changes the key file alone, so it needs no connection.
    if (!selectionOrNotice(false, kSelectKeyRow)) return;
    // toStdString gives UTF-8, the encoding fromStdString expects in refreshKeys.
    SetIrKeyName(operations_.keyFolder(), *selectedNode(), *selectedRow(), name.toStdString());
    refreshKeys();
}

void CRemoteLearnDlg::clearKey() {
    // Insists on a connection, unlike rename, although the change is made in the key file.
    if (!selectionOrNotice(true, kSelectRow)) return;
    SetIrKeyStatus(operations_.keyFolder(), *selectedNode(), *selectedRow(), false);
    refreshKeys();
}

}  // namespace dsptune
