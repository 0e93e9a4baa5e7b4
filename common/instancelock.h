#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>

#include <memory>

class QLocalServer;

// One running copy of a program per machine: a lock file in the temporary folder, and a local
// socket through which a second copy asks the running one to come forward. Each program has its
// own lock, so the back office and the terminal run side by side.
class InstanceLock : public QObject {
    Q_OBJECT
public:
    InstanceLock(const QString& lockFilePath, const QString& serverName, QObject* parent = nullptr);
    ~InstanceLock() override;
    // The lock of the program named ("mardell", "tovrin").
    static std::unique_ptr<InstanceLock> forProgram(const QString& program);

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
