#include "dbtest.h"

#include "login.h"
#include "schemainstaller.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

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

QString pgDbName(const char* suffix)
{
    return QStringLiteral("qtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(suffix));
}

// Creates the per-process test databases once, through the server's maintenance database.
void ensurePgDatabases(const db::ConnectionConfig& cfg)
{
    static bool created = false;
    if (created) return;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("qtest_admin"));
        admin.setHostName(cfg.host);
        admin.setPort(cfg.port);
        admin.setUserName(cfg.user);
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (!admin.open())
            qFatal("cannot reach the test PostgreSQL server: %s", qPrintable(admin.lastError().text()));
        for (const QString& name : {cfg.mainDb, cfg.auditDb}) {
            QSqlQuery q(admin);
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(name));
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name)))
                qFatal("cannot create %s: %s", qPrintable(name), qPrintable(q.lastError().text()));
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("qtest_admin"));
    created = true;
}

void resetPgDatabase(const QString& name)
{
    QSqlDatabase d = QSqlDatabase::database(name, false);
    QSqlQuery q(d);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    q.exec(QStringLiteral("DROP SCHEMA public CASCADE"));
    q.exec(QStringLiteral("CREATE SCHEMA public"));
}

}  // namespace

bool DbTest::onPostgres() { return !qEnvironmentVariable("QUELMO_TEST_PG").isEmpty(); }

void DbTest::SetUp()
{
    setMessageSink(&sink);
    setTerminateHandler([this](int) { ++terminated; });
    db::ConnectionConfig cfg;
    if (onPostgres()) {
        cfg.driver = QStringLiteral("QPSQL");
        cfg.host = pgOption(QStringLiteral("host"));
        cfg.port = pgOption(QStringLiteral("port")).toInt();
        cfg.user = pgOption(QStringLiteral("user"));
        cfg.mainDb = pgDbName("main");
        cfg.auditDb = pgDbName("audit");
        ensurePgDatabases(cfg);
    } else {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        cfg.mainDb = dir->filePath(QStringLiteral("main.db"));
        cfg.auditDb = dir->filePath(QStringLiteral("audit.db"));
    }
    db::configure(cfg);
    QString error;
    ASSERT_TRUE(gfbConnectDB()) << qPrintable(db::lastError().text());
    ASSERT_TRUE(gfbConnectUpdateDB());
    QSqlDatabase main = db::mainDb();
    QSqlDatabase audit = QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false);
    if (onPostgres()) {
        resetPgDatabase(QString::fromLatin1(db::kMainConnection));
        resetPgDatabase(QString::fromLatin1(db::kAuditConnection));
    }
    ASSERT_TRUE(schema::installMain(main, &error)) << qPrintable(error);
    ASSERT_TRUE(schema::installAudit(audit, &error)) << qPrintable(error);
    ASSERT_TRUE(schema::initCompany(main, QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), &error))
        << qPrintable(error);
    gsCompany = QStringLiteral("01");
    gsUserId = QStringLiteral("admin");
    gsUserName = QStringLiteral("관리자");
    gsUserLevel = QStringLiteral("S");
}

void DbTest::TearDown()
{
    db::closeAll();
    setMessageSink(nullptr);
    setTerminateHandler({});
}

QVariant DbTest::scalar(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(db::mainDb());
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (!q.exec()) {
        ADD_FAILURE() << qPrintable(q.lastError().text()) << " in " << qPrintable(sql);
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

qint64 DbTest::count(const QString& table, const QString& where, const SqlParams& params)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where), params).toLongLong();
}

void DbTest::exec(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(db::mainDb());
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);  // PostgreSQL cannot prepare DDL
    } else {
        q.prepare(sql);
        for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
        ok = q.exec();
    }
    ASSERT_TRUE(ok) << qPrintable(q.lastError().text()) << " in " << qPrintable(sql);
}

QVariant DbTest::auditScalar(const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false));
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(q.lastError().text());
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}
