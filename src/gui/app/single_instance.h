#pragma once
// One running editor per user: the first start holds a lock file and listens on a local socket of the
// same name; a later start finds the lock taken, asks the first to raise its window and to open the
// files it was given, and ends.
#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

namespace dsptune {

class CSingleInstance : public QObject {
    Q_OBJECT
  public:
    enum class Claim {
        kFirst,               // this is the first instance; raiseRequested() reports later starts
        kRaisedOther,         // another instance runs and was asked to raise its window (and open)
        kOtherWithoutWindow,  // another instance holds the lock but does not answer
        kFailed,              // the lock could not be created
    };

    explicit CSingleInstance(const QString& key, QObject* parent = nullptr);

    // documents: the files this start was given, passed on (as absolute paths) when another runs.
    Claim claim(const QStringList& documents = {});

  signals:
    // A later start asks for the window, with the files it was given (absolute paths; may be empty).
    void raiseRequested(const QStringList& documents);

  private:
    QString serverName_;
    QLockFile lock_;
    QLocalServer server_;
};

}  // namespace dsptune
