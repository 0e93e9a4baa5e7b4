#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class MAINMDI;
class QLocalServer;

// One running copy of the back office per machine: a lock file in the temporary folder, and a
// local socket through which a second copy asks the running one to come forward.
class InstanceLock : public QObject {
    Q_OBJECT
public:
    InstanceLock(const QString& lockFilePath, const QString& serverName, QObject* parent = nullptr);
    ~InstanceLock() override;
    // The lock of the back office itself.
    static std::unique_ptr<InstanceLock> forMardell();

    // True when this copy is the only one; it then listens for later copies.
    bool tryAcquire();
    void release();
    // Asks the running copy to bring its window to the front.
    bool raiseRunningCopy() const;

Q_SIGNALS:
    // A later copy asked this one to come to the front.
    void raiseRequested();

private:
    QLockFile m_lock;
    QString m_serverName;
    QLocalServer* m_server = nullptr;
};

// The back office's start-up up to its main window: refuses a second copy (message 3), takes the
// login context from the command line (message 4 without a comma, an error report for two or
// three fields), refuses a login that C_USER does not confirm (message 4), then shows MAINMDI.
// nullptr when the program is to end.
MAINMDI* gfStartMardell(const QString& commandLine, InstanceLock& lock);

// The command line as one text: the arguments after the program's name, joined by blanks.
QString gfCommandLineText(const QStringList& arguments);
