/*
 * Exercises the life of a database: installing, upgrading by numbered migrations, refusing a
 * version that doesn't match, and refreshing the planner's statistics, on SQLite or PostgreSQL.
 * The Schema tests bring a database out of step by hand, through its version row, its provided
 * rows or its tables, then let the installer act and compare what it holds with a snapshot. The
 * later tests need no fixture: they cover statement splitting and the settings file, and run
 * quelmo-db as a separate process on a base folder and databases of their own.
 */
#include "dbtest.h"

#include "proglogs.h"
#include "schemainstaller.h"
#include "settings.h"
#include "testenv.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <functional>
#include <memory>

using schema::kSchemaVersion;

namespace {

// Gives each row as its cells joined by "|", with NULL written as "<null>" so that it differs from
// an empty text. Failing SQL marks the test as failed and returns an empty list; ASSERT can't be
// used here because the function returns a value.
QStringList rowsOf(QSqlDatabase db, const QString& sql)
{
    QStringList out;
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        ADD_FAILURE() << qPrintable(q.lastError().text()) << " in " << qPrintable(sql);
        return out;
    }
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

// The database's version goes in first, the program's second. A database without a version table
// counts as version 0.
QString olderText(int version)
{
    return QStringLiteral("데이터베이스 스키마 버전(%1)이 프로그램(%2)과 다릅니다. quelmo-db upgrade 를 실행하십시오.")
        .arg(version)
        .arg(kSchemaVersion);
}

}  // namespace

class Schema : public DbTest {
protected:
    // What the migrations provide, as a new database holds it: the program list, the shared
    // codes and, on PostgreSQL, the server-time functions.
    QStringList provided()
    {
        QStringList rows = rowsOf(db::mainDb(), QStringLiteral("SELECT * FROM PROGLIST ORDER BY PROGID"))
            + rowsOf(db::mainDb(), QStringLiteral("SELECT * FROM C_GONGTONG ORDER BY L_GRP_COD, S_GRP_COD"));
        // The source text of the functions is included, so a body that an upgrade failed to
        // replace shows up as a difference.
        if (onPostgres())
            rows += rowsOf(db::mainDb(), QStringLiteral("SELECT proname, prosrc FROM pg_proc WHERE proname IN ('q_now', 'q_today') ORDER BY proname"));
        return rows;
    }
    // Changes only the number in the main database. Its tables stay as they are, so a later
    // installMain runs the steps above that number over a schema that already has them.
    void setVersion(int version) { exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = ?"), {version}); }
};

TEST_F(Schema, InstallingAgainChangesNothingAndLosesNothing)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    // Changes a user could have made: one to a company's row, one to a provided code. Both must
    // survive the second installation.
    exec(QStringLiteral("UPDATE C_USER SET USERNAME = 'renamed' WHERE USERID = 'admin'"));
    exec(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'mine' WHERE L_GRP_COD = '22' AND S_GRP_COD = 'N'"));
    const qint64 programs = count(QStringLiteral("PROGLIST"));
    const qint64 schoolItems = count(QStringLiteral("C_SCHOOLUNIFORM"));

    ASSERT_TRUE(schema::installMain(db::mainDb(), &error)) << qPrintable(error);
    // The user admin exists already, so this call must succeed without resetting the row; the
    // changed name below would show it.
    ASSERT_TRUE(schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("x"), &error));
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);

    EXPECT_EQ(count(QStringLiteral("PROGLIST")), programs);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), schoolItems);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERNAME FROM C_USER WHERE USERID = 'admin'")).toString(), QStringLiteral("renamed"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '22' AND S_GRP_COD = 'N'")).toString(), QStringLiteral("mine"));
}

// In PROGLIST, GUBUN 1 is the root, 2 a folder and 3 a screen. The counts are exact, so a
// migration that adds a screen or a company code has to change them here.
TEST_F(Schema, ProvidedRowsHoldTheTwentyFourScreensAndAuthorityCodes)
{
    EXPECT_EQ(count(QStringLiteral("PROGLIST"), QStringLiteral("GUBUN = 3")), 24);
    EXPECT_EQ(count(QStringLiteral("PROGLIST"), QStringLiteral("PROGID = '*******' AND GUBUN = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '01' AND S_GRP_COD IN ('S', 'A')")), 2);
    EXPECT_EQ(count(QStringLiteral("C_COMCODE"), QStringLiteral("COMPANY = '01' AND L_GRP_COD = '01'")), 10);
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERAUT FROM C_USER WHERE COMPANY = '01' AND USERID = 'admin'")).toString(), QStringLiteral("S"));
    // The codes the contracts and the terminal compare with.
    EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD || ':' || GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD IN ('30', '31', '33') "
                                    "AND S_GRP_COD IN ('1', '2', 'B', 'S') ORDER BY L_GRP_COD, DISP_SEQ")),
              (QStringList{QStringLiteral("1:전액"), QStringLiteral("2:한도이체"), QStringLiteral("B:정상단가"),
                           QStringLiteral("S:특별단가"), QStringLiteral("1:대조"), QStringLiteral("2:미대조")}));
    // Every screen hangs below a folder that hangs below the root.
    EXPECT_EQ(count(QStringLiteral("PROGLIST P"), QStringLiteral("GUBUN = 3 AND NOT EXISTS (SELECT 1 FROM PROGLIST F WHERE F.PROGID = P.UPPROGID AND F.GUBUN = 2)")), 0);
}

TEST_F(Schema, ADatabaseFromBeforeVersionsUpgradesToExactlyWhatANewOneHolds)
{
    // Taken before anything is altered: this is the state the upgrade has to reproduce.
    const QStringList fresh = provided();
    ASSERT_EQ(schema::schemaVersion(db::mainDb(), nullptr), kSchemaVersion);
    ASSERT_EQ(schema::schemaVersion(db::auditDb(), nullptr), kSchemaVersion);

    // The provided rows as the first release wrote them, and no version row.
    exec(QStringLiteral("DROP TABLE SCHEMA_VERSION"));
    exec(QStringLiteral("UPDATE PROGLIST SET FORMNO = '0' || SMLID WHERE GUBUN = 3"));
    exec(QStringLiteral("DELETE FROM C_GONGTONG WHERE L_GRP_COD = '20'"));
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('20', '01', 'KCP', 1, 'Y'), ('20', '02', 'KICC', 2, 'Y'), ('20', '03', 'NICE', 3, 'Y')"));
    // The codes themselves differ here, not just the names: group 31 held 1 and 2 where a new
    // database has B and S, and group 33 held Y and N where it has 1 and 2.
    exec(QStringLiteral("DELETE FROM C_GONGTONG WHERE L_GRP_COD IN ('31', '33')"));
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('31', '1', '정상단가', 1, 'Y'), ('31', '2', '특별단가', 2, 'Y'), "
                        "('33', 'Y', '대조', 1, 'Y'), ('33', 'N', '미대조', 2, 'Y')"));
    exec(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = '전액이체' WHERE L_GRP_COD = '30' AND S_GRP_COD = '1'"));
    // LOCALTIMESTAMP stands still at the start of the transaction, so this body gives the same
    // time throughout one. The upgrade must replace it.
    if (onPostgres())
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION q_now() RETURNS VARCHAR AS $$ "
                            "SELECT to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')::VARCHAR $$ LANGUAGE SQL VOLATILE"));
    // Proves that the older state really differs; otherwise the equality after the upgrade would
    // show nothing.
    ASSERT_NE(provided(), fresh);
    ASSERT_TRUE(QSqlQuery(db::auditDb()).exec(QStringLiteral("DROP TABLE SCHEMA_VERSION")));
    // A missing version table reads as 0, so installAudit starts from the first step.
    ASSERT_EQ(schema::schemaVersion(db::auditDb(), nullptr), 0);

    QString error;
    ASSERT_TRUE(schema::installMain(db::mainDb(), &error)) << qPrintable(error);
    ASSERT_TRUE(schema::installAudit(db::auditDb(), &error)) << qPrintable(error);
    EXPECT_EQ(provided(), fresh);
    EXPECT_EQ(schema::schemaVersion(db::mainDb(), nullptr), kSchemaVersion);
    EXPECT_EQ(schema::schemaVersion(db::auditDb(), nullptr), kSchemaVersion);
    // An upgrade must leave a single version row and not add one for each step.
    EXPECT_EQ(count(QStringLiteral("SCHEMA_VERSION")), 1);

    // Once there, upgrading again runs nothing.
    ASSERT_TRUE(schema::installMain(db::mainDb(), &error)) << qPrintable(error);
    EXPECT_EQ(provided(), fresh);
    EXPECT_EQ(count(QStringLiteral("SCHEMA_VERSION")), 1);
    // Filled beforehand to show that a successful check empties the message.
    QString message = QStringLiteral("stale");
    EXPECT_TRUE(schema::checkVersion(db::mainDb(), &message));
    EXPECT_TRUE(message.isEmpty());
}

TEST_F(Schema, ADatabaseOfAnotherVersionIsRefusedWithTheCommandThatFixesIt)
{
    const QString newer = QStringLiteral("데이터베이스 스키마 버전(%1)이 프로그램(%2)보다 새롭습니다. "
                                         "프로그램을 새 버전으로 업데이트하십시오.")
                              .arg(kSchemaVersion + 1)
                              .arg(kSchemaVersion);
    // The newer case has to stay last: the loop starts each case with installMain, which refuses a
    // database newer than the program.
    const struct {
        const char* name;
        std::function<void()> make;
        QString message;
    } cases[] = {
        {"older", [&] { setVersion(kSchemaVersion - 1); }, olderText(kSchemaVersion - 1)},
        {"made before versions", [&] { exec(QStringLiteral("DROP TABLE SCHEMA_VERSION")); }, olderText(0)},
        {"newer", [&] { setVersion(kSchemaVersion + 1); }, newer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        // Undoes the case before it: it raises the version again, or makes the dropped version
        // table anew.
        ASSERT_TRUE(schema::installMain(db::mainDb(), &error)) << qPrintable(error);
        c.make();
        QString message;
        EXPECT_FALSE(schema::checkVersion(db::mainDb(), &message));
        EXPECT_EQ(message, c.message);
    }
    // A newer database is never taken back to this program's version.
    QString error;
    // Still at the version the last case left, one above the program's.
    EXPECT_FALSE(schema::installMain(db::mainDb(), &error));
    EXPECT_EQ(error, newer);
    EXPECT_EQ(schema::schemaVersion(db::mainDb(), nullptr), kSchemaVersion + 1);

    // An empty database is made, not upgraded.
    QSqlQuery q(db::auditDb());
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE SCHEMA_VERSION")));
    // With SQLTEXT gone as well, the audit database has no tables left. If other tables remained,
    // the answer would be the message for version 0, as in the second case above.
    ASSERT_TRUE(q.exec(QStringLiteral("DROP TABLE SQLTEXT")));
    QString message;
    EXPECT_FALSE(schema::checkVersion(db::auditDb(), &message));
    EXPECT_EQ(message, QStringLiteral("데이터베이스가 비어 있습니다. quelmo-db create 를 실행하십시오."));
}

TEST_F(Schema, AFailedMigrationLeavesItsVersionAndDataAsTheyWere)
{
    QList<schema::Migration> steps;
    QString error;
    ASSERT_TRUE(schema::migrations(schema::Database::Main, onPostgres(), &steps, &error)) << qPrintable(error);
    // One step for each version from 1 up, so the steps added below carry on the numbering without
    // a gap.
    ASSERT_EQ(steps.size(), kSchemaVersion);
    // Two statements that work come before the one that fails, so there is something to roll back:
    // changed names and a new table.
    steps << schema::Migration{kSchemaVersion + 1, QStringLiteral("broken.sql"),
                               {QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'changed'"),
                                QStringLiteral("CREATE TABLE HALFWAY (X INTEGER)"),
                                QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)")}}
          << schema::Migration{kSchemaVersion + 2, QStringLiteral("after.sql"), {QStringLiteral("CREATE TABLE AFTER_IT (X INTEGER)")}};
    // One version back, so that a good step runs before the broken one.
    setVersion(kSchemaVersion - 1);
    const QStringList before = provided();

    EXPECT_FALSE(schema::applyMigrations(db::mainDb(), steps, &error));
    EXPECT_TRUE(error.contains(QLatin1String("broken.sql"))) << qPrintable(error);
    // The step before the broken one committed on its own; nothing of the broken one or after it.
    EXPECT_EQ(schema::schemaVersion(db::mainDb(), nullptr), kSchemaVersion);
    // Holds for two reasons: repeating the last real step changes no provided row, and the broken
    // step's update of GRP_NAM was rolled back.
    EXPECT_EQ(provided(), before);
    // PostgreSQL folds unquoted names to lower case, so the search ignores case.
    EXPECT_FALSE(db::mainDb().tables().contains(QStringLiteral("HALFWAY"), Qt::CaseInsensitive));
    EXPECT_FALSE(db::mainDb().tables().contains(QStringLiteral("AFTER_IT"), Qt::CaseInsensitive));
}

TEST_F(Schema, ServerTimeIsTheWallClockInsideATransaction)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's q_now reads the clock at each call";
    QSqlDatabase d = db::mainDb();
    // The open transaction is the point of the test: a function built on the transaction's start
    // time would give the same text twice.
    ASSERT_TRUE(d.transaction());
    // The time is kept to the second: a wait of more than one second always shows in it.
    const QStringList first = rowsOf(d, QStringLiteral("SELECT q_now()"));
    rowsOf(d, QStringLiteral("SELECT 1 FROM pg_sleep(1.1)"));
    const QStringList second = rowsOf(d, QStringLiteral("SELECT q_now()"));
    ASSERT_TRUE(d.commit());
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_LT(first.at(0), second.at(0)) << qPrintable(first.at(0)) << " then " << qPrintable(second.at(0));
}

// Statistics of a table whose rows were written after the last analysis: the refresh that follows
// an upgrade gives the planner its size, and on SQLite so does closing a connection whose queries
// used the table's index.
class Statistics : public Schema {
protected:
    // Writes 500 heads numbered 001 to 500: 1000 + 7 is cut from its second character to "007".
    // The query that follows is run for its effect on the connection, not for its result: it
    // searches by company, shop and date, so SQLite notes the index as used.
    void writeHeads()
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ) "
                            "WITH RECURSIVE N (I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 500) "
                            "SELECT '01', '01', '20260101', SUBSTR(CAST(1000 + I AS VARCHAR(4)), 2, 3) FROM N"));
        column(QStringLiteral("SELECT ORDSEQ FROM S_ORDERHEAD WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ?"),
               {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20260101")});
    }
    // The rows the planner believes the table holds; -1 when it holds no statistics of it.
    qint64 plannedRows()
    {
        // Before the first analysis reltuples is 0 or -1, depending on the server, which is why
        // the caller asks for less than 1.
        if (onPostgres())
            return scalar(QStringLiteral("SELECT CAST(reltuples AS BIGINT) FROM pg_class WHERE relname = 's_orderhead'")).toLongLong();
        // SQLite creates sqlite_stat1 with the first analysis; until then, selecting from it would
        // be an error.
        if (count(QStringLiteral("sqlite_master"), QStringLiteral("name = 'sqlite_stat1'")) == 0)
            return -1;
        const QVariant stat = scalar(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE UPPER(tbl) = 'S_ORDERHEAD' AND idx IS NOT NULL"));
        // The first number of the stat text is the row count, so a text starting with "500 " gives
        // 500.
        return stat.isValid() ? stat.toString().section(QLatin1Char(' '), 0, 0).toLongLong() : -1;
    }
};

TEST_F(Statistics, TheRefreshAfterAnUpgradeGivesThePlannerTheTablesSize)
{
    writeHeads();
    // The planner must not know the rows yet, or the 500 below wouldn't come from the refresh.
    ASSERT_LT(plannedRows(), 1);
    QString error;
    ASSERT_TRUE(schema::refreshStatistics(db::mainDb(), &error)) << qPrintable(error);
    EXPECT_EQ(plannedRows(), 500);
}

TEST_F(Statistics, ClosingASqliteConnectionRefreshesWhatItsQueriesUsed)
{
    if (onPostgres())
        GTEST_SKIP() << "PostgreSQL's autovacuum analyses changed tables on its own";
    writeHeads();
    ASSERT_EQ(plannedRows(), -1);
    // Nothing calls the refresh here: closing alone has to store the statistics, and the figure is
    // read again after the close.
    db::closeAll();
    EXPECT_EQ(plannedRows(), 500);
}

// The semicolon inside the $$ body must not end the statement, and the leading comment must not
// count as one: three statements, not four or five.
TEST(SplitStatements, KeepsDollarQuotedBodiesWhole)
{
    const QStringList s = schema::splitStatements(QStringLiteral(
        "-- comment\nCREATE TABLE A (X INT);\nCREATE FUNCTION f() RETURNS INT AS $$\n  SELECT 1;\n$$ LANGUAGE SQL;\nINSERT INTO A VALUES (1);\n"));
    ASSERT_EQ(s.size(), 3);
    EXPECT_TRUE(s[1].contains(QLatin1String("SELECT 1;")));
}

namespace {

// A base folder of the installation for one test, and the database tool run on it; the previous
// base folder is restored afterwards.
class BaseFolder {
public:
    QString path(const QString& name) const { return m_home.filePath(name); }
    // The bytes are written without text translation, so the tests decide on LF or CRLF
    // themselves. Existing content is replaced.
    void writeIni(const QByteArray& text) const
    {
        QFile f(settings::iniFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Raw bytes, so that line endings count in the comparisons. A file that can't be opened reads
    // as empty.
    QByteArray ini() const
    {
        QFile f(settings::iniFilePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The exit code of quelmo-db (built beside the tests), -1 when it did not run to its end.
    int runTool(const QStringList& args, QString* output = nullptr) const
    {
        // Found relative to the test program and not to the working directory, so the tests can be
        // started from anywhere.
        const QString tool = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("../../tools/quelmo-db"));
        if (!QFile::exists(tool)) {
            ADD_FAILURE() << "build the quelmo-db target first: " << qPrintable(tool);
            return -1;
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set only in the child's environment, which points the tool at this folder and leaves the
        // test process's own environment alone.
        env.insert(QStringLiteral("QUELMO_HOME"), m_home.path());
        p.setProcessEnvironment(env);
        p.start(tool, args);
        // Waits up to five minutes. After a timeout or a crash, output keeps the text it had
        // before the call.
        if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit)
            return -1;
        if (output) *output = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    }

private:
    // Lives as long as the BaseFolder, which a test must therefore keep until its last use of the
    // settings file.
    TestHome m_home;
};

// Two databases on the test server that the tool makes itself; dropped before and after.
class ToolDatabases {
public:
    // The process id in the names keeps test runs going on at the same time apart. Dropping first
    // removes what an earlier process with the same id may have left.
    ToolDatabases()
        : main(QStringLiteral("qtest_%1_toolmain").arg(QCoreApplication::applicationPid()))
        , audit(QStringLiteral("qtest_%1_toolaudit").arg(QCoreApplication::applicationPid()))
        , server(testenv::pgConfig(main, audit))
    {
        drop();
    }
    ~ToolDatabases() { drop(); }
    // Doesn't report a failed open; the caller asks isOpen(). The caller also removes the
    // connection name when done.
    QSqlDatabase open(const QString& connection, const QString& database) const
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        d.setHostName(server.host);
        d.setPort(server.port);
        d.setUserName(server.user);
        d.setPassword(server.password);
        d.setDatabaseName(database);
        d.open();
        return d;
    }

    // Declared before server on purpose: members are initialised in this order, and server is
    // built from both names.
    const QString main;
    const QString audit;
    const db::ConnectionConfig server;

private:
    void drop() const
    {
        {
            // Connects to the postgres database because a database can't be dropped over a
            // connection to itself. The inner block ends the life of admin and q before
            // removeDatabase, which needs the connection to be out of use.
            QSqlDatabase admin = open(QStringLiteral("tooltest_admin"), QStringLiteral("postgres"));
            QSqlQuery q(admin);
            for (const QString& name : {main, audit})
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tooltest_admin"));
    }
};

// The lines the tool is expected to write, in the order of the keys and with the line ending of
// the file under test.
QByteArray versionLines(const QByteArray& nl, const QStringList& keys = settings::kVersionKeys)
{
    QByteArray out;
    for (const QString& key : keys)
        out += (key + QLatin1Char('=') + settings::programVersionValue(key)).toUtf8() + nl;
    return out;
}

}  // namespace

TEST(VersionSection, AMissingOrBlankKeyIsTheProgramsOwnVersion)
{
    // The new base folder has no settings file yet, so the first checks see nothing but the
    // program's own values.
    BaseFolder home;
    const QRegularExpression whole(QStringLiteral("^ver\\. [0-9]+\\.[0-9]+\\.[0-9]+$"));
    EXPECT_TRUE(whole.match(gfVersionText()).hasMatch()) << qPrintable(gfVersionText());
    EXPECT_FALSE(settings::iniValue(QStringLiteral("VERSION"), QStringLiteral("VNDRNM")).isEmpty());

    // Covers the three cases at once: major is given as 7, minor is there but blank, and revision
    // is missing. The last two fall back to the program's values.
    home.writeIni("[VERSION]\nVNDRNM=ABC\nVERSIONMAJOR=7\nVERSIONMINOR=\n");
    EXPECT_EQ(settings::iniValue(QStringLiteral("VERSION"), QStringLiteral("VNDRNM")), QStringLiteral("ABC"));
    EXPECT_EQ(gfVersionText(), QStringLiteral("ver. 7.%1.%2").arg(settings::programVersionValue(QStringLiteral("VERSIONMINOR")),
                                                                  settings::programVersionValue(QStringLiteral("VERSIONREVISION"))));
    // Other sections keep the profile call's empty text.
    EXPECT_TRUE(settings::iniValue(QStringLiteral("DATABASE"), QStringLiteral("HOST")).isEmpty());
}

TEST(SettingsFile, AChangeOfTheFileIsRead)
{
    BaseFolder home;
    const auto printer = [] { return settings::iniText(QStringLiteral("PRINTER"), QStringLiteral("RECEIPTFILE")); };
    // Sets the modification time explicitly, so the test needn't wait for the file system's clock
    // to move on. ReadWrite opens the file without emptying it.
    const auto writeAt = [&](const QByteArray& text, const QDateTime& time) {
        home.writeIni(text);
        QFile f(settings::iniFilePath());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(time, QFileDevice::FileModificationTime));
    };
    const QDateTime now = QDateTime::currentDateTime();
    writeAt("[PRINTER]\nRECEIPTFILE=/tmp/c.prn\n", now.addSecs(-3600));
    EXPECT_EQ(printer(), QStringLiteral("/tmp/c.prn"));
    EXPECT_EQ(printer(), QStringLiteral("/tmp/c.prn"));
    // The same length as before with a new time: the time alone has to reveal the change.
    writeAt("[PRINTER]\nRECEIPTFILE=/tmp/d.prn\n", now.addSecs(-1800));
    EXPECT_EQ(printer(), QStringLiteral("/tmp/d.prn"));
    // The same time as before with a longer text: here the size has to reveal it.
    writeAt("[PRINTER]\nRECEIPTFILE=/tmp/longer.prn\n", now.addSecs(-1800));
    EXPECT_EQ(printer(), QStringLiteral("/tmp/longer.prn"));
    ASSERT_TRUE(QFile::remove(settings::iniFilePath()));
    EXPECT_TRUE(printer().isEmpty());
}

TEST(DatabaseTool, CreateMakesTheDatabasesAndCompletesTheSettingsFileUpgradeOnlyUpgrades)
{
    BaseFolder home;
    // Stays empty on SQLite, and the tests of server below tell the engines apart by that.
    std::unique_ptr<ToolDatabases> server;
    QByteArray database;
    if (testenv::onPostgres()) {
        server = std::make_unique<ToolDatabases>();
        const db::ConnectionConfig& c = server->server;
        database = QStringLiteral("DRIVER=QPSQL\r\nHOST=%1\r\nPORT=%2\r\nUSER=%3\r\nMAINDB=%4\r\nAUDITDB=%5\r\n")
                       .arg(c.host).arg(c.port).arg(c.user, server->main, server->audit).toUtf8();
        if (!c.password.isEmpty())
            database += "PASSWORD=" + c.password.toUtf8() + "\r\n";
    } else {
        database = "MAINDB=data/main.db\r\nAUDITDB=data/audit.db\r\n";
    }
    // Whatever the file held stays as written: line endings, comment and list value included.
    const QByteArray original = "; written by hand\r\n[DATABASE]\r\n" + database + "\r\n[OTHER]\r\nLIST=1, 2\r\n";
    home.writeIni(original);

    QString output;
    // With no databases there, upgrade must refuse: it makes none and leaves the settings file as
    // it was.
    EXPECT_NE(home.runTool({QStringLiteral("upgrade")}, &output), 0);
    if (!server) {
        EXPECT_TRUE(output.contains(QLatin1String("quelmo-db create"))) << qPrintable(output);
        EXPECT_FALSE(QFile::exists(home.path(QStringLiteral("data/main.db"))));
    }
    EXPECT_EQ(home.ini(), original);

    ASSERT_EQ(home.runTool({QStringLiteral("create"), QStringLiteral("--demo")}, &output), 0) << qPrintable(output);
    // The section is added at the end, after a blank line and with the CRLF the file already uses.
    // The text before it must be unchanged to the byte.
    EXPECT_EQ(home.ini(), original + "\r\n[VERSION]\r\n" + versionLines("\r\n"));
    {
        // The handle lives in this block only, so it is gone before removeDatabase is called on
        // its connection.
        QSqlDatabase check;
        if (server) {
            check = server->open(QStringLiteral("tooltest_check"), server->main);
        } else {
            check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tooltest_check"));
            check.setDatabaseName(home.path(QStringLiteral("data/main.db")));
            check.open();
        }
        ASSERT_TRUE(check.isOpen());
        EXPECT_EQ(schema::schemaVersion(check, nullptr), kSchemaVersion);
        EXPECT_EQ(rowsOf(check, QStringLiteral("SELECT USERAUT FROM C_USER WHERE COMPANY = '01' AND USERID = 'admin'")),
                  QStringList{QStringLiteral("S")});
        if (server) {
            // Ordering and UPPER as SQLite has them, whatever the server's own locale.
            QSqlQuery q(check);
            q.prepare(QStringLiteral("SELECT datname, datcollate, datctype FROM pg_database WHERE datname IN (?, ?) ORDER BY datname"));
            q.addBindValue(server->audit);
            q.addBindValue(server->main);
            ASSERT_TRUE(q.exec());
            QStringList made;
            while (q.next())
                made << q.value(0).toString() + QLatin1Char('|') + q.value(1).toString() + QLatin1Char('|') + q.value(2).toString();
            // The audit name comes first because "toolaudit" sorts before "toolmain".
            EXPECT_EQ(made, (QStringList{server->audit + QStringLiteral("|C|C"), server->main + QStringLiteral("|C|C")}));
        }
        check.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("tooltest_check"));

    // Again: nothing to add to the file; the databases are at the version already.
    const QByteArray completed = home.ini();
    EXPECT_EQ(home.runTool({QStringLiteral("create")}, &output), 0) << qPrintable(output);
    EXPECT_EQ(home.runTool({QStringLiteral("upgrade")}, &output), 0) << qPrintable(output);
    EXPECT_EQ(home.ini(), completed);
}

TEST(DatabaseTool, AnExistingVersionSectionGetsOnlyTheKeysItLacks)
{
    if (testenv::onPostgres())
        GTEST_SKIP() << "the settings file is written alike on both engines";
    BaseFolder home;
    home.writeIni("[VERSION]\nVNDRNM=ABC\nVERSIONMINOR=\n\n[DATABASE]\nMAINDB=main.db\n");
    QString output;
    ASSERT_EQ(home.runTool({QStringLiteral("create")}, &output), 0) << qPrintable(output);
    // VERSIONMINOR stays blank because the key is there. The two missing keys go to the end of the
    // section, before the blank line that parts it from [DATABASE], with the file's own LF.
    EXPECT_EQ(home.ini(), "[VERSION]\nVNDRNM=ABC\nVERSIONMINOR=\n"
                              + versionLines("\n", {QStringLiteral("VERSIONMAJOR"), QStringLiteral("VERSIONREVISION")})
                              + "\n[DATABASE]\nMAINDB=main.db\n");
}
