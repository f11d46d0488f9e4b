#pragma once
// CDialogZwaveRemoter (dialog 482): the scene page. It shows one of the six scenes as a list of
// commands and edits it — plug commands from the chosen plug's controls, infrared key commands, delays
// — saves it to the processor's plug memory and test-runs it behind the synchronisation dialog.
#include <QWidget>
#include <optional>
#include <utility>
#include <vector>

#include "core/plugs/scene_editor.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace dsptune {

class CPlugOperations;
class CXBmpSlider;
class Session;
struct PlugShell;

class CDialogZwaveRemoter : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kMaxDelaySeconds = 100;

    CDialogZwaveRemoter(Session& session, CPlugOperations& operations, const PlugShell& shell,
                        QWidget* parent = nullptr);

    const SceneEditor& editor() const { return editor_; }
    QTreeWidget* commands() const { return commands_; }
    int scene() const;

  public slots:
    // The plug and key combo boxes and the chosen scene's rows, from the mirrors.
    void refresh();
    void retranslate();

  private:
    void buildLayout();
    void connectActions();
    void showScene();
    void fillRows();
    void choosePlug();
    // The value text of the level slider's position.
    void showLevel();
    void fillKeys();
    std::optional<int> selectedNode() const;
    std::optional<int> selectedKey() const;
    std::optional<size_t> selectedRow() const;
    uint8_t currentValue() const;
    // Shows the refusal's notice; true when there was none, and the rows are shown again.
    bool edited(SceneRefusal refusal);
    void move(bool up);
    // Stores the rows as the scene and writes it; false, with the connection notice, without a device.
    bool save();
    void test();

    Session& session_;
    CPlugOperations& operations_;
    const PlugShell& shell_;
    SceneEditor editor_;
    QComboBox* scenes_;
    QTreeWidget* commands_;
    QLabel* plugLabel_;
    QComboBox* plugs_;
    QCheckBox* on_;
    CXBmpSlider* level_;
    QLabel* levelValue_;
    QLabel* keyLabel_;
    QComboBox* keys_;
    QCheckBox* learnedOnly_;
    QLabel* delayLabel_;
    CXBmpSlider* delay_;
    QLabel* delayValue_;
    std::vector<std::pair<QPushButton*, int>> buttons_;  // with their control ids
};

}  // namespace dsptune
