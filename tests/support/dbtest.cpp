/*
 * Gives each test empty main and audit databases with the schema and company 01 installed, and
 * reads or changes them directly for the test's own checks. SetUp hooks in the recording sink,
 * configures and opens both connections, empties them on PostgreSQL, then installs the schema and
 * signs in an administrator through the global session values. The helpers run on these
 * connections, so they work only between SetUp and TearDown. TearDown checks for leftovers, closes
 * the connections and unhooks the fixture.
 */
#include "dbtest.h"

#include "login.h"
#include "schemainstaller.h"
#include "testenv.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// The process id keeps test programs running side by side out of each other's databases.
QString pgDbName(const char* suffix)
{
    return QStringLiteral("qtest_%1_%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(suffix));
}

// Dropping the schema with CASCADE also removes tables, functions and triggers a test made itself,
// such as those of keepAuditOrder. The raised message level silences the notices about each
// dropped object.
void resetPgDatabase(const QString& name)
{
    QSqlDatabase d = QSqlDatabase::database(name, false);
    QSqlQuery q(d);
    q.exec(QStringLiteral("SET client_min_messages = warning"));
    q.exec(QStringLiteral("DROP SCHEMA public CASCADE"));
    q.exec(QStringLiteral("CREATE SCHEMA public"));
}

}  // namespace

bool DbTest::onPostgres() { return testenv::onPostgres(); }

void DbTest::SetUp()
{
    setMessageSink(&sink);
    setTerminateHandler([this](int) { ++terminated; });
    db::ConnectionConfig cfg;
    if (onPostgres()) {
        cfg = testenv::pgConfig(pgDbName("main"), pgDbName("audit"));
        // The per-process databases are made once; each test empties them.
        static bool created = false;
        // Static, so it outlasts the fixture object, which is new for each test. A failure here
        // ends the whole program, since no later test could run either.
        if (!created) {
            QString error;
            if (!testenv::recreatePgDatabases(cfg, &error))
                qFatal("cannot prepare the test PostgreSQL databases: %s", qPrintable(error));
            created = true;
        }
    } else {
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        cfg.mainDb = dir->filePath(QStringLiteral("main.db"));
        cfg.auditDb = dir->filePath(QStringLiteral("audit.db"));
        cfg.createMissing = true;  // each test makes its own files
    }
    db::configure(cfg);
    QString error;
    ASSERT_TRUE(gfbConnectDB()) << qPrintable(db::lastError().text());
    ASSERT_TRUE(gfbConnectUpdateDB());
    QSqlDatabase main = db::mainDb();
    QSqlDatabase audit = db::auditDb();
    if (onPostgres()) {
        resetPgDatabase(QString::fromLatin1(db::kMainConnection));
        resetPgDatabase(QString::fromLatin1(db::kAuditConnection));
    }
    ASSERT_TRUE(schema::installMain(main, &error)) << qPrintable(error);
    ASSERT_TRUE(schema::installAudit(audit, &error)) << qPrintable(error);
    ASSERT_TRUE(schema::initCompany(main, QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), &error))
        << qPrintable(error);
    // Set anew for each test, because these are globals and an earlier test may have changed them.
    gsCompany = QStringLiteral("01");
    gsUserId = QStringLiteral("admin");
    gsUserName = QStringLiteral("관리자");
    gsUserLevel = QStringLiteral("S");
}

void DbTest::TearDown()
{
    // Asked while the connections are still open. EXPECT rather than ASSERT lets the cleanup below
    // run even when a check fails.
    EXPECT_FALSE(gfbInTransaction()) << "a transaction was left open";
    EXPECT_TRUE(sink.answers.isEmpty()) << sink.answers.size() << " queued answer(s) never asked for";
    db::closeAll();
    // The sink and the handler's captured pointer belong to this fixture, so both must be unhooked
    // before it is destroyed.
    setMessageSink(nullptr);
    setTerminateHandler({});
}

namespace {

// Runs a test's own read on the main database; a refused statement fails the test.
bool runRead(QSqlQuery& q, const QString& sql, const SqlParams& params)
{
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i) q.bindValue(i, params.at(i));
    if (q.exec())
        return true;
    ADD_FAILURE() << qPrintable(q.lastError().text()) << " in " << qPrintable(sql);
    return false;
}

}  // namespace

// NULL becomes a null QString, which compares equal to an empty one, so a test cannot tell the two
// apart here.
QStringList DbTest::column(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(db::mainDb());
    QStringList values;
    if (runRead(q, sql, params))
        while (q.next())
            values << (q.value(0).isNull() ? QString() : q.value(0).toString());
    return values;
}

QVariant DbTest::scalar(const QString& sql, const SqlParams& params)
{
    QSqlQuery q(db::mainDb());
    return runRead(q, sql, params) && q.next() ? q.value(0) : QVariant();
}

// A refused statement gives 0, but runRead has already failed the test, so an expected 0 cannot
// hide it.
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
    // A fatal assertion leaves only this function; the calling test is marked failed but goes on
    // with its next line.
    ASSERT_TRUE(ok) << qPrintable(q.lastError().text()) << " in " << qPrintable(sql);
}

QVariant DbTest::auditScalar(const QString& sql)
{
    QSqlQuery q(db::auditDb());
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(q.lastError().text());
        return {};
    }
    return q.next() ? q.value(0) : QVariant();
}

// Copies each new audit row through a trigger into a table whose N counts up. Call it before the
// writes of interest: earlier rows are not copied, and auditRows needs the table made here.
void DbTest::keepAuditOrder()
{
    QStringList statements;
    if (onPostgres())
        statements << QStringLiteral("CREATE TABLE AUDIT_ORDER (N BIGSERIAL PRIMARY KEY, SQLTEXT TEXT)")
                   << QStringLiteral("CREATE FUNCTION audit_order() RETURNS trigger AS $$ BEGIN "
                                     "INSERT INTO AUDIT_ORDER (SQLTEXT) VALUES (NEW.SQLTEXT); RETURN NEW; END $$ LANGUAGE plpgsql")
                   << QStringLiteral("CREATE TRIGGER audit_order AFTER INSERT ON SQLTEXT FOR EACH ROW EXECUTE FUNCTION audit_order()");
    else
        statements << QStringLiteral("CREATE TABLE AUDIT_ORDER (N INTEGER PRIMARY KEY AUTOINCREMENT, SQLTEXT TEXT)")
                   << QStringLiteral("CREATE TRIGGER audit_order AFTER INSERT ON SQLTEXT BEGIN "
                                     "INSERT INTO AUDIT_ORDER (SQLTEXT) VALUES (NEW.SQLTEXT); END");
    QSqlQuery q(db::auditDb());
    for (const QString& sql : statements)
        ASSERT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
}

// Pass `d` when reading from another thread, since a Qt connection may be used only in the thread
// that made it. LIKE ignores the case of ASCII letters on SQLite but not on PostgreSQL, so write
// patterns in the exact case.
QStringList DbTest::auditRows(const QString& pattern, const QSqlDatabase& d)
{
    QSqlQuery q(d);
    QStringList rows;
    q.prepare(QStringLiteral("SELECT SQLTEXT FROM AUDIT_ORDER WHERE SQLTEXT LIKE ? ORDER BY N"));
    q.addBindValue(pattern);
    if (!q.exec())
        ADD_FAILURE() << qPrintable(q.lastError().text());
    while (q.next())
        rows << q.value(0).toString();
    return rows;
}
