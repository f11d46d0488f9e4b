/*
 * Asks for a plug's kind and name and hands both to the owner through confirmed(); nothing is
 * written here. The mode given at construction decides whether the fields start from the plug's
 * own values or from a proposal, and whether changing the kind replaces the name. OK passes
 * through accept(), which tests the connection first and the name second before it emits.
 */
#include "gui/plugs/dlg_zwave_edit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "gui/plugs/plug_ids.h"
#include "gui/plugs/plug_shell.h"
#include "gui/plugs/plug_style.h"
#include "gui/plugs/plug_window_texts.h"
#include "gui/widgets/control_id.h"

namespace dsptune {
namespace {

constexpr TextPair kTitle{"插座编辑", "Plug property"};
constexpr TextPair kKindCaption{"类型", "Type"};
constexpr TextPair kNameCaption{"名称", "Name"};
constexpr TextPair kKinds[2]{{"开关插座", "Switch"}, {"调压插座", "Knob"}};
constexpr TextPair kModify{"修改", "Modify"};
constexpr TextPair kAdd{"添加", "Add"};
constexpr TextPair kCancel{"取消", "Cancel"};
// A plain string rather than a pair: this message and its title read the same in both languages.
constexpr char kEmptyName[] = "名称不能为空";
constexpr char kHint[] = "提示";
// The highest number tried for a proposed name, which also bounds the search.
constexpr int kLastNumber = 254;
constexpr int kNameWidth = 180;

}  // namespace

CDlgZwaveEdit::CDlgZwaveEdit(Mode mode, int node, int kind, const QString& name, QStringList takenNames,
                             const PlugShell& shell, std::function<bool()> connected, QWidget* parent)
    : QDialog(parent),
      mode_(mode),
      node_(node),
      takenNames_(std::move(takenNames)),
      shell_(shell),
      connected_(std::move(connected)),
      kind_(TagControl(new QComboBox(this), plug_ids::kKindCombo)),
      name_(TagControl(new QLineEdit(this), plug_ids::kNameEdit)),
      kindLabel_(TagControl(new QLabel(this), plug_ids::kKindLabel)),
      nameLabel_(TagControl(new QLabel(this), plug_ids::kNameLabel)),
      ok_(TagControl(new QPushButton(this), plug_ids::kOk)),
      cancel_(TagControl(new QPushButton(this), plug_ids::kCancel)) {
    SetSmallWindowBackground(this);
    name_->setMaxLength(kNameLimit);
    name_->setMinimumWidth(kNameWidth);
    ok_->setDefault(true);
    for (size_t i = 0; i < std::size(kKinds); ++i) kind_->addItem(Tr(kKinds[i]));
    // Kind 2 is entry 1; add mode and any other kind start at entry 0, the switch.
    kind_->setCurrentIndex(mode == Mode::kEdit && kind == 2 ? 1 : 0);
    // Must follow the choice of kind, since selectedKind() decides the prefix of the proposal.
    name_->setText(mode == Mode::kEdit ? name : DefaultPlugName(selectedKind(), takenNames_));
    // activated fires for the user's choice, not for setCurrentIndex(), so a name is proposed anew
    // only when someone picks a kind. In edit mode the existing name is left alone.
    connect(kind_, &QComboBox::activated, this, [this] {
        if (mode_ == Mode::kAdd) name_->setText(DefaultPlugName(selectedKind(), takenNames_));
    });
    connect(ok_, &QPushButton::clicked, this, &CDlgZwaveEdit::accept);
    connect(cancel_, &QPushButton::clicked, this, &CDlgZwaveEdit::reject);

    auto* fields = new QGridLayout;
    fields->addWidget(kindLabel_, 0, 0);
    fields->addWidget(kind_, 0, 1);
    fields->addWidget(nameLabel_, 1, 0);
    fields->addWidget(name_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    // Keeps the window at its layout's size, so it adapts when a language change alters the
    // captions.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    connect(&LanguageNotifier::Instance(), &LanguageNotifier::languageChanged, this,
            &CDlgZwaveEdit::retranslate);
    retranslate();
    name_->setFocus();
    // Puts the cursor behind the name without selecting it, so typing adds to the name instead of
    // replacing it.
    name_->end(false);
}

// Counts up until a free name turns up: with 开关1 and 开关2 taken, kind 1 yields 开关3. A gap is filled
// first, so with just 开关2 taken the answer is 开关1.
QString CDlgZwaveEdit::DefaultPlugName(int kind, const QStringList& takenNames) {
    const char* prefix = kind == 1 ? "开关" : kind == 2 ? "调压" : "无名";
    QString name;
    for (int number = 1; number <= kLastNumber; ++number) {
        name = QString::fromUtf8(prefix) + QString::number(number);
        if (!takenNames.contains(name, Qt::CaseInsensitive)) break;
    }
    return name;
}

void CDlgZwaveEdit::retranslate() {
    setWindowTitle(Tr(kTitle));
    kindLabel_->setText(Tr(kKindCaption));
    nameLabel_->setText(Tr(kNameCaption));
    for (int i = 0; i < kind_->count(); ++i) kind_->setItemText(i, Tr(kKinds[size_t(i)]));
    cancel_->setText(Tr(kCancel));
    apply_language_table(this, plug_ids::kPropertyDialog);
    // Set after the language table, because the word depends on the mode and must not be replaced
    // by a fixed caption.
    ok_->setText(Tr(mode_ == Mode::kEdit ? kModify : kAdd));
}

// Entries 0 and 1 are kinds 1 and 2, so kKinds must keep its order.
int CDlgZwaveEdit::selectedKind() const {
    return kind_->currentIndex() + 1;
}

void CDlgZwaveEdit::accept() {
    // Asked at the moment of OK, as the processor may have gone since the dialog opened. Without
    // one the dialog closes as rejected and the entry is dropped.
    if (!connected_()) {
        shell_.notice(Tr(plug_texts::kConnectFirst), plug_texts::kNoticeMs);
        QDialog::reject();
        return;
    }
    const QString name = name_->text();
    // Unlike a missing processor, an empty name leaves the dialog open for another try.
    if (name.isEmpty()) {
        shell_.inform(QString::fromUtf8(kEmptyName), QString::fromUtf8(kHint));
        return;
    }
    // The edit takes 12 characters and a record holds 11, so a full-length entry loses its last
    // one here.
    emit confirmed(node_, selectedKind(), name.left(kStoredLength));
    QDialog::accept();
}

}  // namespace dsptune
