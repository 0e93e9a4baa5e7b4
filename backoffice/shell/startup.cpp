#include "startup.h"

#include "database.h"
#include "login.h"
#include "mainmdi.h"
#include "messages.h"
#include "schemainstaller.h"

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

std::unique_ptr<InstanceLock> InstanceLock::forMardell()
{
    return std::make_unique<InstanceLock>(QDir::tempPath() + QStringLiteral("/quelmo-mardell.lock"),
                                          QStringLiteral("quelmo-mardell"));
}

bool InstanceLock::tryAcquire()
{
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
    const bool ok = socket.waitForConnected(1000);
    socket.disconnectFromServer();
    return ok;
}

QString gfCommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

MAINMDI* gfStartMardell(const QString& commandLine, InstanceLock& lock)
{
    if (!lock.tryAcquire()) {
        lock.raiseRunningCopy();
        gfMessage(3);
        return nullptr;
    }
    const LaunchArgs args = LaunchArgs::parse(commandLine);
    switch (args.result) {
    case LaunchArgs::Result::NoLogin:
        gfMessage(4);
        return nullptr;
    case LaunchArgs::Result::MissingFields:
        // The fourth field is read past the end of the list.
        gsErrorLog({QStringLiteral("9"), QStringLiteral("첨자 사용이 잘못되었습니다.")}, QStringLiteral("basCommon : Main"));
        return nullptr;
    case LaunchArgs::Result::Ok:
        break;
    }
    gsSetLoginContext(args);
    // A database that cannot be opened, or of another schema version, is refused before anything
    // reads its tables.
    if (!db::mainDb().isValid()) {
        gfMessageText(db::connectionFailureText());
        return nullptr;
    }
    QString refused;
    if (!schema::checkVersion(db::mainDb(), &refused)) {
        gfMessageText(refused);
        return nullptr;
    }
    if (!gfbLoginContextValid()) {
        gfMessage(4);
        return nullptr;
    }
    auto* main = new MAINMDI;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    return main;
}
