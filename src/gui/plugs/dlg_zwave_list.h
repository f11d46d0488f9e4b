#pragma once
// CDlgZwaveList (dialog 481): the plug list page. One icon per present plug with its name; a click asks
// for the plug's switch or dimmer window, a right-click for its property dialog; Delete plug starts a
// removal, Add plug asks for the property dialog in add mode.
#include <QWidget>

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace dsptune {

class CPlugOperations;
class Session;

class CDlgZwaveList : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kIconSize = 48;

    CDlgZwaveList(Session& session, CPlugOperations& operations, QWidget* parent = nullptr);

    QListWidget* list() const { return list_; }

  public slots:
    // The items from the node table and the mirrored records.
    void refresh();
    void retranslate();

  signals:
    void plugClicked(int node);
    void propertiesRequested(int node);
    void addRequested();

  private:
    Session& session_;
    CPlugOperations& operations_;
    QListWidget* list_;
    QPushButton* delete_;
    QPushButton* add_;
};

}  // namespace dsptune
