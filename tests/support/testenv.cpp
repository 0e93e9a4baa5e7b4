#include "testenv.h"

#include <QSqlError>
#include <QSqlQuery>

namespace testenv {
namespace {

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

}  // namespace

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
    const QString connection = QStringLiteral("testenv_admin");
    bool ok = true;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        admin.setHostName(cfg.host);
        admin.setPort(cfg.port);
        admin.setUserName(cfg.user);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open()) {
            *error = admin.lastError().text();
            ok = false;
        }
        // Test database names are our own identifiers, never outside input.
        for (const QString& name : {cfg.mainDb, cfg.auditDb}) {
            if (!ok) break;
            QSqlQuery q(admin);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name))) {
                *error = q.lastError().text();
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

}  // namespace testenv
