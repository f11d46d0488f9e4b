#pragma once
// CRemoteLearnDlg (dialog 516): the infrared learn page. For the chosen plug it lists the 32 keys of
// the plug's IR key file (created when missing) with their learned state, and learns, transmits,
// renames and clears the selected key.
#include <QWidget>
#include <optional>

#include "gui/shared/language.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace dsptune {

class CPlugOperations;
class Session;
struct PlugShell;

class CRemoteLearnDlg : public QWidget {
    Q_OBJECT
  public:
    CRemoteLearnDlg(Session& session, CPlugOperations& operations, const PlugShell& shell,
                    QWidget* parent = nullptr);

    QComboBox* plugs() const { return plugs_; }
    QTreeWidget* keys() const { return keys_; }
    QLineEdit* keyName() const { return name_; }

  public slots:
    // The plug combo box from the present plugs, keeping the chosen plug when it is still there.
    void refresh();
    // The key list of the chosen plug from its file.
    void refreshKeys();
    void retranslate();

  private:
    std::optional<int> selectedNode() const;
    std::optional<int> selectedRow() const;
    // The connection (when asked), the chosen plug and row, each refused with its notice (noRow for a
    // missing row).
    bool selectionOrNotice(bool needsDevice, const TextPair& noRow);
    void rename();
    void clearKey();
    void fillHeader();

    Session& session_;
    CPlugOperations& operations_;
    const PlugShell& shell_;
    QComboBox* plugs_;
    QTreeWidget* keys_;
    QLineEdit* name_;
    QLabel* plugLabel_;
    QLabel* nameLabel_;
    QPushButton* learn_;
    QPushButton* transmit_;
    QPushButton* rename_;
    QPushButton* clear_;
};

}  // namespace dsptune
