#include "dbtest.h"

#include "database.h"
#include "messages.h"

#include <QElapsedTimer>
#include <QSqlQuery>

using Database = DbTest;

TEST_F(Database, BlankStatementShowsMessage17AndRunsNothing)
{
    RecordSet rs;
    long n = 5;
    EXPECT_FALSE(gfbSqlSelectDB(QStringLiteral("   "), rs, n));
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral(""), n));
    EXPECT_EQ(sink.numbers(), (QList<int>{17, 17}));
    EXPECT_EQ(n, 5);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(), 0);
}

TEST_F(Database, ExecuteAuditsStatementWithValuesAndBackticks)
{
    long n = 0;
    const QString tricky = QStringLiteral("it's 100% _a_ ; -- \\ 한글");
    ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), ?, ?, 'X', ?)"),
                                {QStringLiteral("01"), QStringLiteral("5"), tricky}, n));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSION FROM C_LOG")).toString(), tricky);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT SQLTEXT FROM SQLTEXT")).toString(),
              QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), `01`, `5`, `X`, `it``s 100% _a_ ; -- \\ 한글`)"));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT REGDTTM FROM SQLTEXT")).toString().size(), 19);
}

TEST(AuditText, WritesValuesInAsLiterals)
{
    EXPECT_EQ(db::auditText(QStringLiteral("UPDATE T SET A = ?, B = ?, C = '?' WHERE D = ? AND E = ?"),
                            {QStringLiteral("o'k"), 12, QVariant(), QStringLiteral("x")}),
              QStringLiteral("UPDATE T SET A = `o``k`, B = 12, C = `?` WHERE D = NULL AND E = `x`"));
    EXPECT_EQ(db::inlineParams(QStringLiteral("SET PW = ?"), {QStringLiteral("pw")}, {0}), QStringLiteral("SET PW = '********'"));
}

TEST_F(Database, RefusedStatementKeepsAuditRowAndWritesErrorRow)
{
    long n = 0;
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (?)"), {QStringLiteral("o'k")}, n));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERRPROG FROM C_ERROR")).toString(), QStringLiteral("basDatabase : gfbSqlExecuteDB"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERROTHER FROM C_ERROR")).toString(),
              QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (`o``k`) "));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO NO_SUCH_TABLE%'")).toLongLong(), 1);
    EXPECT_EQ(terminated, 0);
}

TEST_F(Database, RolledBackStatementKeepsAuditAndErrorRows)
{
    long n = 0;
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('99', 'Z', 'z', 1, 'Y')"), n));
        EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('99', 'Z', 'z', 1, 'Y')"), n));
    }
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '99'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO C_GONGTONG%'")).toLongLong(), 2);
}

TEST_F(Database, StatementListIsAllOrNothing)
{
    long n = 0;
    const QString ins = QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', ?, 'x', 1, 'Y')");
    EXPECT_FALSE(gfbSqlExecuteDB(QList<SqlStatement>{{ins, {QStringLiteral("A")}, {}}, {ins, {QStringLiteral("A")}, {}}}, n));
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 0);
    EXPECT_TRUE(gfbSqlExecuteDB(QList<SqlStatement>{{ins, {QStringLiteral("A")}, {}}, {ins, {QStringLiteral("B")}, {}}}, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 2);
}

TEST_F(Database, MaskedValueNeverReachesAuditOrErrorRow)
{
    long n = 0;
    const QString sql = QStringLiteral("UPDATE C_USER SET USERPW = ? WHERE COMPANY = ? AND USERID = ?");
    ASSERT_TRUE(gfbSqlExecuteDB(sql, {QStringLiteral("secret1"), QStringLiteral("01"), QStringLiteral("admin")}, n, {0}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERPW FROM C_USER WHERE USERID = 'admin'")).toString(), QStringLiteral("secret1"));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%secret1%'")).toLongLong(), 0);
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("UPDATE NO_TABLE SET USERPW = ?"), {QStringLiteral("secret2")}, n, {0}));
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERROTHER LIKE '%secret2%'")), 0);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%secret2%'")).toLongLong(), 0);
}

TEST_F(Database, SelectFetchesWholeResultWithCount)
{
    RecordSet rs;
    long n = -1;
    ASSERT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT S_GRP_COD, GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = ? ORDER BY DISP_SEQ"),
                               {QStringLiteral("22")}, rs, n));
    EXPECT_EQ(n, 3);
    EXPECT_EQ(rs.text(0, QStringLiteral("s_grp_cod")), QStringLiteral("N"));
    EXPECT_EQ(rs.text(2, QStringLiteral("GRP_NAM")), QStringLiteral("공통"));
    EXPECT_EQ(rs.text(5, QStringLiteral("GRP_NAM")), QString());
}

TEST_F(Database, ServerDateIsEightDigits)
{
    const QString d = gfRdoGetDbSysDate();
    ASSERT_EQ(d.size(), 8);
    EXPECT_EQ(d, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

TEST_F(Database, AuditOutOfReachDoesNotStopStatements)
{
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.auditDb = onPostgres() ? QStringLiteral("no_such_database_here") : QStringLiteral("/nonexistent/dir/audit.db");
    db::configure(cfg);
    long n = 0;
    EXPECT_TRUE(gfbSqlExecuteDB(QStringLiteral("UPDATE C_USER SET USERNAME = ? WHERE USERID = 'admin'"), {QStringLiteral("x")}, n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, DuplicateKeyRaceIsRetriedWithNextNumber)
{
    DbTransaction tx(true);
    ASSERT_TRUE(tx.ok());
    int attempts = 0;
    const bool ok = gfbRetryOnDuplicate(QStringLiteral("test : retry"), [&] {
        ++attempts;
        long n = 0;
        // The first attempt collides with the provided row 'S' of group 01.
        const QString code = attempts == 1 ? QStringLiteral("S") : QStringLiteral("Q");
        return db::execQuiet(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('01', ?, 'q', 9, 'Y')"),
                             {code}, &n);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(attempts, 2);
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '01' AND S_GRP_COD = 'Q'")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, UnreachableServerGivesFalseWithoutMessage)
{
    db::ConnectionConfig cfg = db::currentConfig();
    if (onPostgres())
        cfg.port = 1;  // nothing listens there: refused at once
    else
        cfg.mainDb = QStringLiteral("/nonexistent/dir/main.db");
    db::configure(cfg);
    RecordSet rs;
    long n = 7;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(gfbSqlSelectDB(QStringLiteral("SELECT 1"), rs, n));
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("UPDATE C_USER SET USEYN = 'Y'"), n));
    EXPECT_LT(t.elapsed(), 10000);
    EXPECT_EQ(n, 7);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, DroppedConnectionIsReopenedOnNextUse)
{
    RecordSet rs;
    long n = 0;
    if (onPostgres()) {
        // Another session ends ours, as a server restart would.
        QSqlDatabase killer = QSqlDatabase::cloneDatabase(db::mainDb(), QStringLiteral("killer"));
        ASSERT_TRUE(killer.open());
        ASSERT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT pg_backend_pid() AS PID"), rs, n));
        const qint64 pid = rs.number(0, QStringLiteral("PID"));
        QSqlQuery q(killer);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        q.finish();
        killer.close();
        killer = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("killer"));
        gfbSqlSelectDB(QStringLiteral("SELECT 1"), rs, n);  // meets the dead session; may be reported
        sink.clear();
    } else {
        db::mainDb().close();
    }
    EXPECT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT COUNT(*) FROM C_USER"), rs, n));
    EXPECT_EQ(rs.value(0, 0).toLongLong(), 1);
}

TEST_F(Database, NumberedInsertTakesNextNumberAndStopsAtTheLast)
{
    const auto readGreatest = [](int* g) {
        return gfbReadNumber(QStringLiteral("SELECT MAX(CAST(S_GRP_COD AS INTEGER)) FROM C_GONGTONG WHERE L_GRP_COD = '97'"), {}, g);
    };
    const auto insert = [](const QString& number) {
        long n = 0;
        return db::execQuiet(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, 'n', 1, 'Y')"),
                             {number}, &n);
    };
    DbTransaction tx(true);
    QString number;
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Inserted);
    EXPECT_EQ(number, QStringLiteral("01"));
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Inserted);
    EXPECT_EQ(number, QStringLiteral("02"));
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Exhausted);
    EXPECT_EQ(number, QStringLiteral("02"));
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '97'")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());

    // A read the server refuses is reported once, by the read.
    DbTransaction tx2(true);
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99,
                               [](int* g) { return gfbReadNumber(QStringLiteral("SELECT MAX(X) FROM NO_SUCH_TABLE"), {}, g); },
                               insert),
              NumberedInsert::Failed);
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(Database, TextNeverSetIsStoredAsEmptyTextNotNull)
{
    long n = 0;
    ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), ?, ?, 'X', ?)"),
                                {QString(), QStringLiteral(""), QVariant()}, n));
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("COMPANY = '' AND USERID = '' AND VERSION IS NULL")), 1);
}
