/*
 * Lets the first copy of a program hold a lock file and listen on a local socket, while a later
 * copy fails to get the lock and can connect to that socket. The connection itself is the request;
 * no data is sent.
 */
#include "instancelock.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

InstanceLock::InstanceLock(const QString& lockFilePath, const QString& serverName, QObject* parent)
    : QObject(parent)
    , m_lock(lockFilePath)
    , m_serverName(serverName)
{
    m_lock.setStaleLockTime(0);  // only a lock whose process is gone is stale
}

InstanceLock::~InstanceLock()
{
    release();
}

std::unique_ptr<InstanceLock> InstanceLock::forProgram(const QString& program)
{
    return std::make_unique<InstanceLock>(QDir::tempPath() + QStringLiteral("/quelmo-") + program + QStringLiteral(".lock"),
                                          QStringLiteral("quelmo-") + program);
}

bool InstanceLock::tryAcquire()
{
    // A repeated call must not create a second server.
    if (m_lock.isLocked())
        return true;
    if (!m_lock.tryLock(0))
        return false;
    // A socket left behind by a copy that crashed would block the name; we hold the lock now.
    QLocalServer::removeServer(m_serverName);
    m_server = new QLocalServer(this);
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            s->disconnectFromServer();
            s->deleteLater();
            Q_EMIT raiseRequested();
        }
    });
    m_server->listen(m_serverName);
    return true;
}

void InstanceLock::release()
{
    // The server goes before the lock, so a new copy cannot take the lock while this one still
    // holds the socket name.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    if (m_lock.isLocked())
        m_lock.unlock();
}

bool InstanceLock::raiseRunningCopy() const
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    // Waits at most one second; false means that no copy answered.
    const bool ok = socket.waitForConnected(1000);
    socket.disconnectFromServer();
    return ok;
}
