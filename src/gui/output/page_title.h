#pragma once
// The title of an output page (control 1258), drawn in the page's style: a dark plate with the
// page's name (the channel) large and its subject (the channel's role) below it.
#include <QString>
#include <QWidget>

namespace dsptune {

class CPageTitle : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kControlId = 1258;

    explicit CPageTitle(QWidget* parent = nullptr);

    void SetTexts(const QString& name, const QString& subject);
    QString Name() const { return name_; }
    QString Subject() const { return subject_; }

    // Wide enough for both texts.
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QFont NameFont() const;
    QFont SubjectFont() const;

    QString name_;
    QString subject_;
};

}  // namespace dsptune
