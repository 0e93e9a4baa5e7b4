#include "testenv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <vector>

namespace testenv {
namespace {

const QString kAdminConnection = QStringLiteral("testenv_admin");

QString pgOption(const QString& key)
{
    const QStringList parts = qEnvironmentVariable("QUELMO_TEST_PG").split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& p : parts) {
        const int eq = p.indexOf(QLatin1Char('='));
        if (eq > 0 && p.left(eq).trimmed() == key)
            return p.mid(eq + 1).trimmed();
    }
    return {};
}

// Database names are written into the statement text (a name cannot be bound), so only plain
// lower-case identifiers of our own making are accepted.
bool plainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[a-z_][a-z0-9_]{0,62}$"));
    return re.match(name).hasMatch();
}

bool dropDatabase(QSqlDatabase& admin, const QString& name, QString* error)
{
    QSqlQuery q(admin);
    // FORCE ends a session the program left behind, which would otherwise keep the database.
    if (q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name)))
        return true;
    *error = q.lastError().text();
    return false;
}

struct Created {
    db::ConnectionConfig server;
    QString name;
};

std::vector<Created>& created()
{
    static std::vector<Created> list;
    return list;
}

// Runs inside the QCoreApplication's destructor: Qt SQL still works there, and no test or
// benchmark uses a connection any more. A failure is only written out: the run is over.
void dropCreatedDatabases()
{
    db::closeAll();
    std::vector<Created> list;
    list.swap(created());
    for (const Created& c : list) {
        QString error;
        const bool ok = withAdmin(c.server, [&](QSqlDatabase& admin, QString* e) { return dropDatabase(admin, c.name, e); }, &error);
        if (!ok)
            fprintf(stderr, "testenv: cannot drop the test database %s: %s\n", qPrintable(c.name), qPrintable(error));
    }
}

void dropAtExit(const db::ConnectionConfig& cfg, const QString& name)
{
    static bool registered = false;
    if (!registered) {
        qAddPostRoutine(dropCreatedDatabases);
        registered = true;
    }
    for (const Created& c : created())
        if (c.name == name && c.server.host == cfg.host && c.server.port == cfg.port)
            return;
    created().push_back({cfg, name});
}

}  // namespace

bool withAdmin(const db::ConnectionConfig& cfg, const std::function<bool(QSqlDatabase&, QString*)>& work, QString* error)
{
    bool ok = false;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), kAdminConnection);
        admin.setHostName(cfg.host);
        admin.setPort(cfg.port);
        admin.setUserName(cfg.user);
        admin.setPassword(cfg.password);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open())
            *error = admin.lastError().text();
        else
            ok = work(admin, error);
        admin.close();
    }
    QSqlDatabase::removeDatabase(kAdminConnection);
    return ok;
}

bool onPostgres() { return !qEnvironmentVariable("QUELMO_TEST_PG").isEmpty(); }

db::ConnectionConfig pgConfig(const QString& mainDb, const QString& auditDb)
{
    db::ConnectionConfig cfg;
    cfg.driver = QStringLiteral("QPSQL");
    cfg.host = pgOption(QStringLiteral("host"));
    cfg.port = pgOption(QStringLiteral("port")).toInt();
    cfg.user = pgOption(QStringLiteral("user"));
    cfg.mainDb = mainDb;
    cfg.auditDb = auditDb;
    return cfg;
}

bool recreatePgDatabases(const db::ConnectionConfig& cfg, QString* error)
{
    for (const QString& name : {cfg.mainDb, cfg.auditDb}) {
        if (!plainName(name)) {
            *error = QStringLiteral("not a plain database name: %1").arg(name);
            return false;
        }
    }
    // Our own sessions on these databases would keep them from being dropped.
    db::closeAll();
    return withAdmin(cfg, [&](QSqlDatabase& admin, QString* e) {
        for (const QString& name : {cfg.mainDb, cfg.auditDb}) {
            if (!dropDatabase(admin, name, e))
                return false;
            QSqlQuery q(admin);
            // "C" makes ORDER BY and UPPER agree with SQLite whatever the server's own locale.
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0").arg(name))) {
                *e = q.lastError().text();
                return false;
            }
            dropAtExit(cfg, name);
        }
        return true;
    }, error);
}

bool freshDatabases(const QString& prefix, db::ConnectionConfig* cfg, QString* error)
{
    if (onPostgres()) {
        const auto name = [&](const char* role) {
            return QStringLiteral("%1_%2_%3").arg(prefix).arg(QCoreApplication::applicationPid()).arg(QLatin1String(role));
        };
        *cfg = pgConfig(name("main"), name("audit"));
        return recreatePgDatabases(*cfg, error);
    }
    static QTemporaryDir dir;
    static int serial = 0;
    if (!dir.isValid()) {
        *error = QStringLiteral("no temporary folder: %1").arg(dir.errorString());
        return false;
    }
    db::closeAll();
    // A new folder each time: no file, journal or WAL of an earlier call is reused.
    const QString folder = dir.filePath(QStringLiteral("%1_%2").arg(prefix).arg(++serial));
    if (!QDir().mkpath(folder)) {
        *error = QStringLiteral("cannot create %1").arg(folder);
        return false;
    }
    *cfg = db::ConnectionConfig();
    cfg->mainDb = folder + QStringLiteral("/main.db");
    cfg->auditDb = folder + QStringLiteral("/audit.db");
    // An empty file is an empty SQLite database; the programs open only files that exist.
    for (const QString& path : {cfg->mainDb, cfg->auditDb}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            *error = QStringLiteral("cannot create %1: %2").arg(path, file.errorString());
            return false;
        }
    }
    return true;
}

}  // namespace testenv
