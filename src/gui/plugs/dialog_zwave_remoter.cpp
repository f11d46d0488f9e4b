/*
 * Edits one scene at a time through editor_, a SceneEditor holding the working rows; the list
 * widget is a picture of those rows, rebuilt by fillRows() and never read back for data. A button
 * click runs an editor call that answers with a SceneRefusal, and edited() turns that into a
 * notice or a redrawn list. Plug names, kinds and stored scenes come from the mirrors in
 * session_.plugs, key names from the files in the key folder. save() passes the rows to the
 * session, and test() starts a run by scene number, so changed rows must be saved before it.
 */
#include "gui/plugs/dialog_zwave_remoter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>
#include <map>

#include "core/plugs/ir_key_file.h"
#include "core/plugs/plug_control.h"
#include "core/plugs/plug_memory.h"
#include "core/plugs/plug_workers.h"
#include "core/state/session.h"
#include "gui/plugs/plug_choice.h"
#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_operations.h"
#include "gui/plugs/plug_shell.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/widgets/bmp_slider.h"
#include "gui/widgets/control_id.h"
#include "texts/plug_texts.h"

namespace dsptune {
namespace {

using namespace plug_ids;

// The constructor turns kActions into buttons_ entry by entry, and two places depend on that
// order: retranslate() gives button i the caption of entry i, and buildLayout() puts the last two
// in a row of their own. A new editing button therefore goes before Save.
struct Action {
    int id;
    TextPair caption;
};
// The editing buttons in their grid order, then Save and Test.
constexpr Action kActions[] = {
    {kAddValue, {"添加值", "Add"}},
    {kResetValue, {"修改值", "Reset Val"}},
    {kAddKey, {"添加遥控", "Add Key"}},
    {kResetKey, {"修改遥控", "Reset Key"}},
    {kAddDelay, {"添加延时", "Add delay"}},
    {kResetDelay, {"修改延时", "Reset Delay"}},
    {kDeleteRow, {"删除选中项", "Delete"}},
    {kClear, {"清空列表", "Clear"}},
    {kUp, {"上移", "Up"}},
    {kDown, {"下移", "Down"}},
    {kSave, {"保存列表", "Save"}},
    {kTest, {"测试当前情景", "Test"}},
};
constexpr TextPair kPlugCaption{"插座", "Plug"};
constexpr TextPair kKeyCaption{"遥控", "Remoter"};
constexpr TextPair kLearnedOnlyText{"只显示学习过的键", "Show learn"};
constexpr TextPair kDelayCaption{"延时", "Delay"};
constexpr TextPair kHeaders[3]{{"序号", "Index"}, {"设备名称", "Name"}, {"参数", "Parameter"}};
constexpr int kColumnWidths[3]{36, 96, 120};
constexpr TextPair kSaved{"保存完成", "Save finished"};
constexpr TextPair kChangedQuestion{"情景已更改，保存并测试？", "Scene changed! Are you sure save and load?"};
constexpr TextPair kLoadingScene{"载入情景中……", "Loading scene..."};
constexpr int kValueWidth = 44, kSliderWidth = 150;

// Picks the current language's half of a pair from the shared plug texts; this window's own
// TextPairs go through Tr() instead.
QString PairText(const PlugTextPair& text) {
    return QString::fromUtf8(text[size_t(LanguageIndex())]);
}

}  // namespace

CDialogZwaveRemoter::CDialogZwaveRemoter(Session& session, CPlugOperations& operations,
                                         const PlugShell& shell, QWidget* parent)
    : QWidget(parent),
      session_(session),
      operations_(operations),
      shell_(shell),
      scenes_(TagControl(new QComboBox(this), kSceneCombo)),
      commands_(TagControl(new QTreeWidget(this), kCommandList)),
      plugLabel_(TagControl(new QLabel(this), kPlugLabel)),
      plugs_(TagControl(new QComboBox(this), kPlugCombo)),
      on_(TagControl(new QCheckBox(this), kOnCheck)),
      level_(new CXBmpSlider(kLevelSlider, Qt::Horizontal, this)),
      levelValue_(TagControl(new QLabel(this), kLevelValue)),
      keyLabel_(TagControl(new QLabel(this), kKeyLabel)),
      keys_(TagControl(new QComboBox(this), kKeyCombo)),
      learnedOnly_(TagControl(new QCheckBox(this), kLearnedOnly)),
      delayLabel_(TagControl(new QLabel(this), plug_ids::kDelayLabel)),
      delay_(new CXBmpSlider(kDelaySlider, Qt::Horizontal, this)),
      delayValue_(TagControl(new QLabel(this), kDelayValue)) {
    setProperty("dialogId", kScenePage);
    // The scenes are added before connectActions(), because the first item moves the current index
    // from -1 to 0 and would otherwise run showScene() on a page still being built.
    for (size_t scene = 0; scene < kSceneCount; ++scene) scenes_->addItem(PairText(SceneNameText(scene)));
    commands_->setColumnCount(3);
    commands_->setRootIsDecorated(false);
    commands_->setAllColumnsShowFocus(true);
    for (int column = 0; column < 3; ++column) commands_->setColumnWidth(column, kColumnWidths[column]);
    level_->SetRange(0, 99);
    level_->setMinimumWidth(kSliderWidth);
    levelValue_->setMinimumWidth(kValueWidth);
    // The range starts at 1, so a delay of zero seconds cannot be chosen here.
    delay_->SetRange(1, kMaxDelaySeconds);
    delay_->setMinimumWidth(kSliderWidth);
    delay_->setFocusPolicy(Qt::WheelFocus);
    delayValue_->setMinimumWidth(kValueWidth);
    plugs_->setMinimumContentsLength(12);
    keys_->setMinimumContentsLength(12);
    // Checked while toggled is still unconnected, so the first fillKeys() comes from retranslate()
    // below and already finds the filter on.
    learnedOnly_->setChecked(true);
    for (const Action& action : kActions) {
        auto* button = TagControl(new QPushButton(this), action.id);
        button->setAutoDefault(false);
        buttons_.emplace_back(button, action.id);
    }
    // The order matters: the layout and the connections need buttons_ filled, and retranslate()
    // ends in refresh(), which touches nearly every control.
    buildLayout();
    connectActions();
    retranslate();
}

void CDialogZwaveRemoter::buildLayout() {
    auto* controls = new QGridLayout;
    controls->addWidget(plugLabel_, 0, 0);
    controls->addWidget(plugs_, 0, 1, 1, 2);
    controls->addWidget(on_, 1, 1);
    // Shares the grid cell of on_; choosePlug() shows at most one of the two, depending on the
    // plug's kind.
    controls->addWidget(level_, 1, 1);
    controls->addWidget(levelValue_, 1, 2);
    controls->addWidget(keyLabel_, 2, 0);
    controls->addWidget(keys_, 2, 1, 1, 2);
    controls->addWidget(learnedOnly_, 3, 1, 1, 2);
    controls->addWidget(delayLabel_, 4, 0);
    controls->addWidget(delay_, 4, 1);
    controls->addWidget(delayValue_, 4, 2);
    auto* actions = new QGridLayout;
    // Two buttons to a row, leaving out the last two: entry 5, Reset Delay, lands in row 2, column
    // 1.
    for (size_t i = 0; i + 2 < buttons_.size(); ++i)
        actions->addWidget(buttons_[i].first, int(i / 2), int(i % 2));
    auto* run = new QHBoxLayout;
    for (size_t i = buttons_.size() - 2; i < buttons_.size(); ++i) run->addWidget(buttons_[i].first);
    auto* side = new QVBoxLayout;
    side->addLayout(controls);
    side->addSpacing(8);
    side->addLayout(actions);
    side->addStretch();
    side->addLayout(run);
    auto* left = new QVBoxLayout;
    left->addWidget(scenes_);
    left->addWidget(commands_, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left, 1);
    layout->addLayout(side);
}

void CDialogZwaveRemoter::connectActions() {
    connect(scenes_, &QComboBox::currentIndexChanged, this, &CDialogZwaveRemoter::showScene);
    connect(plugs_, &QComboBox::currentIndexChanged, this, &CDialogZwaveRemoter::choosePlug);
    connect(learnedOnly_, &QCheckBox::toggled, this, &CDialogZwaveRemoter::fillKeys);
    connect(level_, &CXBmpSlider::moved, this, &CDialogZwaveRemoter::showLevel);
    connect(delay_, &CXBmpSlider::moved, this,
            [this](int seconds) { delayValue_->setText(QStringLiteral("%1s").arg(seconds)); });
    // Each edit is wrapped as a call returning a SceneRefusal, so one connection form serves them
    // all. The selections and slider positions are read when the button is clicked, not when the
    // map is built.
    const std::map<int, std::function<SceneRefusal()>> edits{
        {kAddValue, [this] { return editor_.AddPlugCommand(selectedNode(), currentValue()); }},
        {kAddKey, [this] { return editor_.AddKeyCommand(selectedNode(), selectedKey()); }},
        {kAddDelay, [this] { return editor_.AddDelay(delay_->Pos()); }},
        {kResetValue,
         [this] { return editor_.ResetPlugCommand(selectedRow(), selectedNode(), currentValue()); }},
        {kResetKey, [this] { return editor_.ResetKeyCommand(selectedRow(), selectedNode(), selectedKey()); }},
        {kResetDelay, [this] { return editor_.ResetDelay(selectedRow(), delay_->Pos()); }},
        {kDeleteRow, [this] { return editor_.Delete(selectedRow()); }},
        {kClear,
         [this] {
             // Clear() reports nothing, so kNone stands in for its answer and makes edited()
             // redraw the emptied list.
             editor_.Clear();
             return SceneRefusal::kNone;
         }},
    };
    for (const auto& [button, id] : buttons_) {
        // The function is copied into the connection, since the map is gone once this method
        // returns.
        if (const auto edit = edits.find(id); edit != edits.end())
            connect(button, &QPushButton::clicked, this, [this, run = edit->second] { edited(run()); });
    }
    for (const auto& [button, id] : buttons_) {
        // Up and Down stay out of the map because the selection has to travel with the row, while
        // edited() alone would reselect the old position.
        if (id == kUp || id == kDown)
            connect(button, &QPushButton::clicked, this, [this, up = id == kUp] { move(up); });
        if (id == kSave) connect(button, &QPushButton::clicked, this, &CDialogZwaveRemoter::save);
        if (id == kTest) connect(button, &QPushButton::clicked, this, &CDialogZwaveRemoter::test);
    }
}

// -1 when nothing is chosen, which showScene() tests for. save() and test() convert it to size_t
// untested and depend on the constructor having filled the box.
int CDialogZwaveRemoter::scene() const {
    return scenes_->currentIndex();
}

void CDialogZwaveRemoter::refresh() {
    FillPlugChoice(plugs_, session_.plugs);
    // Called outright, so the controls follow the plug's present record even if filling the box
    // leaves the same entry chosen.
    choosePlug();
    showScene();
}

void CDialogZwaveRemoter::retranslate() {
    {
        // Renaming the entries must not pass for choosing a scene; the rows are renewed once, by
        // refresh() at the end.
        const QSignalBlocker blocker(scenes_);
        for (int scene = 0; scene < scenes_->count(); ++scene)
            scenes_->setItemText(scene, PairText(SceneNameText(size_t(scene))));
    }
    plugLabel_->setText(Tr(kPlugCaption));
    on_->setText(Tr(plug_texts::kOn));
    keyLabel_->setText(Tr(kKeyCaption));
    learnedOnly_->setText(Tr(kLearnedOnlyText));
    delayLabel_->setText(Tr(kDelayCaption));
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i].first->setText(Tr(kActions[i].caption));
    QStringList headers;
    for (const TextPair& header : kHeaders) headers << Tr(header);
    commands_->setHeaderLabels(headers);
    commands_->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    // Runs after the built-in captions, so whatever the language table sets for this page is what
    // stays.
    apply_language_table(this, kScenePage);
    // The moved signal keeps this label current during a drag; here it gets its text before the
    // first one.
    delayValue_->setText(QStringLiteral("%1s").arg(delay_->Pos()));
    // The row texts and the level's value text depend on the language too, so the lists are built
    // again.
    refresh();
}

// Loads the editor from the mirrored plug memory, together with the nodes now present, and draws
// the result. Without a chosen scene the page stays as it is.
void CDialogZwaveRemoter::showScene() {
    if (scene() < 0) return;
    editor_.Show(session_.plugs.memory.Scene(size_t(scene())), session_.plugs.nodes);
    fillRows();
}

void CDialogZwaveRemoter::fillRows() {
    commands_->clear();
    const std::filesystem::path& folder = operations_.keyFolder();
    for (const SceneRow& row : editor_.rows()) {
        const SceneCommand command = row.command();
        const bool delay = command.target == kDelayTarget;
        const QString name =
            delay ? PairText(SceneDelayName())
                  : QString::fromStdU16String(MirroredPlugRecord(session_.plugs, command.target).name);
        // A value from 128 to 191 is an infrared key command whose key index is the value less
        // 128: 130 means key 2, 191 key 63. Other values get an empty key name. Delays set on this
        // page end at 100 and so never fall in this range.
        const std::string keyName = command.value >= 128 && command.value <= 191
                                        ? IrKeyName(folder, command.target, command.value - 128)
                                        : "";
        auto* item = new QTreeWidgetItem(
            commands_, {QString::number(row.number), name,
                        QString::fromStdString(SceneValueText(command, LanguageIndex(), keyName))});
        item->setTextAlignment(2, Qt::AlignCenter);
    }
}

// Fits the controls to the chosen plug: a switch gets the check box, a dimmer the slider with its
// value. With no plug chosen the kind is kNone and all three are hidden. The key list is filled
// again because each node has its own keys.
void CDialogZwaveRemoter::choosePlug() {
    const std::optional<int> node = selectedNode();
    const PlugKind kind = node ? MirroredPlugRecord(session_.plugs, *node).plugKind() : PlugKind::kNone;
    on_->setVisible(kind == PlugKind::kSwitch);
    level_->setVisible(kind == PlugKind::kDimmer);
    levelValue_->setVisible(kind == PlugKind::kDimmer);
    showLevel();
    fillKeys();
}

void CDialogZwaveRemoter::showLevel() {
    // A throwaway command for a plug node, built so that the label words the level exactly as the
    // scene list would; the node itself has no other use here.
    const SceneCommand command{uint8_t(kFirstPlugNode), uint8_t(level_->Pos())};
    levelValue_->setText(QString::fromStdString(SceneValueText(command, LanguageIndex(), {})));
}

void CDialogZwaveRemoter::fillKeys() {
    // Emptied before the node is tested, so without a plug no old key remains for selectedKey() to
    // return.
    keys_->clear();
    const std::optional<int> node = selectedNode();
    if (!node) return;
    // Comes before the read, so that ReadIrKeys() has this node's key file to work from.
    EnsureIrKeyFile(operations_.keyFolder(), *node);
    for (const IrKey& key : ReadIrKeys(operations_.keyFolder(), *node))
        if (key.learned || !learnedOnly_->isChecked())
            keys_->addItem(QString::fromStdString(key.name), key.index);
}

std::optional<int> CDialogZwaveRemoter::selectedNode() const {
    return ChosenPlug(plugs_);
}

std::optional<int> CDialogZwaveRemoter::selectedKey() const {
    if (keys_->currentIndex() < 0) return std::nullopt;
    return keys_->currentData().toInt();
}

std::optional<size_t> CDialogZwaveRemoter::selectedRow() const {
    QTreeWidgetItem* item = commands_->currentItem();
    // The current item can be unselected, so both conditions are needed before an edit may act on
    // a row.
    if (!item || !item->isSelected()) return std::nullopt;
    return size_t(commands_->indexOfTopLevelItem(item));
}

// Produces the value byte for a plug command from whichever control suits the kind: the check box
// for a switch, the slider for a dimmer.
uint8_t CDialogZwaveRemoter::currentValue() const {
    const std::optional<int> node = selectedNode();
    const PlugKind kind = node ? MirroredPlugRecord(session_.plugs, *node).plugKind() : PlugKind::kNone;
    return CurrentPlugValue(kind, on_->isChecked(), level_->Pos());
}

bool CDialogZwaveRemoter::edited(SceneRefusal refusal) {
    if (refusal != SceneRefusal::kNone) {
        shell_.notice(PairText(SceneRefusalText(refusal)), plug_texts::kNoticeMs);
        return false;
    }
    // Read before fillRows(), which deletes the items and with them the selection.
    const std::optional<size_t> row = selectedRow();
    fillRows();
    // The same position is selected again if it still exists. Of three rows, deleting row 1
    // selects the former row 2, whereas deleting row 2 leaves two rows and no selection.
    if (row && *row < size_t(commands_->topLevelItemCount()))
        commands_->setCurrentItem(commands_->topLevelItem(int(*row)));
    return true;
}

void CDialogZwaveRemoter::move(bool up) {
    const std::optional<size_t> row = selectedRow();
    // Past this line row is dereferenced and its neighbour selected, so the editor has to refuse a
    // missing selection, moving the first row up and moving the last row down.
    if (!edited(up ? editor_.MoveUp(row) : editor_.MoveDown(row))) return;
    commands_->setCurrentItem(commands_->topLevelItem(int(up ? *row - 1 : *row + 1)));
    // The click gave the focus to the button; handing it back lets the keyboard work on the list
    // again.
    commands_->setFocus();
}

bool CDialogZwaveRemoter::save() {
    // Without a processor nothing is stored, and nothing is claimed saved.
    if (!operations_.connectedOrNotice()) return false;
    SaveScene(session_, size_t(scene()), editor_.Save());
    shell_.notice(Tr(kSaved), plug_texts::kNoticeMs);
    return true;
}

void CDialogZwaveRemoter::test() {
    if (!operations_.connectedOrNotice()) return;
    // Unchanged rows go straight to the run. Changed ones need a yes and then a successful save; a
    // no or a failed save ends the test here.
    if (editor_.changed() && (!shell_.askYesNo(Tr(kChangedQuestion)) || !save())) return;
    // The waiting dialog appears only if the run really started.
    if (StartSceneRun(session_, size_t(scene()))) shell_.showSyncDialog(Tr(kLoadingScene));
}

}  // namespace dsptune
