#pragma once
// CDlgZwaveEdit (dialog 480, "Plug property"): the kind and name of a plug, either of one present plug
// (edit mode, OK reads "修改") or of the plug about to be added (add mode, OK reads "添加", with a
// proposed name). OK hands kind and name to the owner, which writes the record or starts the adding.
#include <QDialog>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dsptune {

struct PlugShell;

class CDlgZwaveEdit : public QDialog {
    Q_OBJECT
  public:
    enum class Mode { kAdd, kEdit };
    static constexpr int kNameLimit = 12;     // characters the edit takes
    static constexpr int kStoredLength = 11;  // characters a plug record holds

    // takenNames: the names of the present plugs, which a proposed name avoids. connected tells
    // whether a processor is connected when OK is pressed.
    CDlgZwaveEdit(Mode mode, int node, int kind, const QString& name, QStringList takenNames,
                  const PlugShell& shell, std::function<bool()> connected, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    int node() const { return node_; }

    // The first of "开关1".."开关254" (switch plug, kind 1), "调压…" (dimmer, 2) or "无名…" (other)
    // that differs, regardless of case, from every taken name; the last one tried when all are taken.
    static QString DefaultPlugName(int kind, const QStringList& takenNames);

  public slots:
    void retranslate();

  signals:
    // OK with a processor and a name: kind 1 or 2 and the name cut to what a record holds.
    void confirmed(int node, int kind, const QString& name);

  protected:
    void accept() override;

  private:
    int selectedKind() const;

    Mode mode_;
    int node_;
    QStringList takenNames_;
    const PlugShell& shell_;
    std::function<bool()> connected_;
    QComboBox* kind_;
    QLineEdit* name_;
    QLabel* kindLabel_;
    QLabel* nameLabel_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace dsptune
