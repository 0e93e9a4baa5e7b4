/*
 * Runs the database layer against a real database, SQLite or PostgreSQL as the run is set up, and
 * compares the traces a statement leaves: rows in the main database, its text in the audit table
 * SQLTEXT, a row in C_ERROR when it fails, and the messages caught in `sink`. Audit and error rows
 * outlive a rollback, and a message raised inside a DbTransaction waits until the outermost one
 * has ended, so many tests put the unit in a block of its own and check after it. Numbering and
 * retries work only inside such a unit. Tests that need a server's sessions, or a SQLite file,
 * skip themselves on the other engine.
 */
#include "dbtest.h"

#include "database.h"
#include "messages.h"
#include "otherconnection.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>

using Database = DbTest;

TEST_F(Database, BlankStatementShowsMessage17AndRunsNothing)
{
    RecordSet rs;
    // The 5 is a marker: finding it again at the end shows that neither refused call wrote the
    // count.
    long n = 5;
    EXPECT_FALSE(gfbSqlSelectDB(QStringLiteral("   "), rs, n));
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral(""), n));
    EXPECT_EQ(sink.numbers(), (QList<int>{17, 17}));
    EXPECT_EQ(n, 5);
    // A blank statement is stopped before the audit, so it leaves no row there either.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(), 0);
}

TEST_F(Database, ExecuteAuditsStatementWithValuesAndBackticks)
{
    long n = 0;
    // Holds what could upset quoting or matching: an apostrophe, LIKE wildcards, a statement
    // separator, a comment start, a backslash and Korean letters.
    const QString tricky = QStringLiteral("it's 100% _a_ ; -- \\ 한글");
    ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), ?, ?, 'X', ?)"),
                                {QStringLiteral("01"), QStringLiteral("5"), tricky}, n));
    EXPECT_EQ(n, 1);
    // The bound value is stored unchanged. Only the audit text is rewritten: apostrophes that
    // enclose a value become backticks, also around the 'X' written in the statement itself, and
    // the one inside the value becomes two, so it's turns into it``s.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VERSION FROM C_LOG")).toString(), tricky);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT SQLTEXT FROM SQLTEXT")).toString(),
              QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), `01`, `5`, `X`, `it``s 100% _a_ ; -- \\ 한글`)"));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT REGDTTM FROM SQLTEXT")).toString().size(), 19);
}

TEST(AuditText, WritesValuesInAsLiterals)
{
    // Values fill the question marks from left to right. The quoted '?' is text and takes none, so
    // D receives the third value, an empty QVariant written as NULL, and E the fourth. The number
    // 12 gets no quotes.
    EXPECT_EQ(db::auditText(QStringLiteral("UPDATE T SET A = ?, B = ?, C = '?' WHERE D = ? AND E = ?"),
                            {QStringLiteral("o'k"), 12, QVariant(), QStringLiteral("x")}),
              QStringLiteral("UPDATE T SET A = `o``k`, B = 12, C = `?` WHERE D = NULL AND E = `x`"));
    // inlineParams() keeps apostrophes where auditText() writes backticks. Both values read pw,
    // but only the one wrapped by secret() is masked, so the mask hangs on the wrapper and not on
    // the text.
    EXPECT_EQ(db::inlineParams(QStringLiteral("SET PW = ?, X = ?"), {secret(QStringLiteral("pw")), QStringLiteral("pw")}),
              QStringLiteral("SET PW = '********', X = 'pw'"));
}

TEST(AuditText, WritesEveryKindOfValueAsTheLiteralItHolds)
{
    // In the first case the value has four apostrophes; doubled they make eight, and the enclosing
    // pair makes the ten expected. 18000000000000000000 is beyond the signed 64-bit range, so it
    // comes out right only when written as an unsigned number. True becomes 1, and a text never
    // set becomes '' rather than NULL.
    const struct {
        QString sql;
        SqlParams params;
        QString text;
    } cases[] = {
        {QStringLiteral("A = ?"), {QStringLiteral("'a'b''")}, QStringLiteral("A = '''a''b'''''")},
        {QStringLiteral("A = ?, B = ?, C = ?, D = ?"), {qint64(-9000000000), quint64(18000000000000000000ULL), true, 1.5},
         QStringLiteral("A = -9000000000, B = 18000000000000000000, C = 1, D = 1.5")},
        // A placeholder without a value stays as it is, and so does the text after the last one.
        {QStringLiteral("A = ? AND B = ? -- end"), {QStringLiteral("x")}, QStringLiteral("A = 'x' AND B = ? -- end")},
        {QStringLiteral("A = ?"), {QString()}, QStringLiteral("A = ''")},
        {QStringLiteral("'?' || ? || '?'"), {0}, QStringLiteral("'?' || 0 || '?'")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::inlineParams(c.sql, c.params), c.text) << c.sql.toStdString();
}

TEST_F(Database, RefusedStatementKeepsAuditRowAndWritesErrorRow)
{
    long n = 0;
    // The table does not exist, so the database itself refuses the statement after the layer has
    // accepted it.
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (?)"), {QStringLiteral("o'k")}, n));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERRPROG FROM C_ERROR")).toString(), QStringLiteral("basDatabase : gfbSqlExecuteDB"));
    // The error row holds the statement in the audit's form, with backticks, followed by one
    // space. The comparison is exact, so that space belongs to the expected text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERROTHER FROM C_ERROR")).toString(),
              QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (`o``k`) "));
    // The filter is needed because the insert into C_ERROR is audited too and would be counted
    // with it.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO NO_SUCH_TABLE%'")).toLongLong(), 1);
    EXPECT_EQ(terminated, 0);
}

TEST_F(Database, RolledBackStatementKeepsAuditAndErrorRows)
{
    long n = 0;
    {
        // Nothing commits this unit, so leaving the block rolls it back. The second insert repeats
        // the first one's key and fails.
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('99', 'Z', 'z', 1, 'Y')"), n));
        EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('99', 'Z', 'z', 1, 'Y')"), n));
    }
    // The stored row is gone with the unit, but the error row and both audit rows remain: neither
    // may depend on the outcome of the transaction they report on.
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '99'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO C_GONGTONG%'")).toLongLong(), 2);
}

TEST_F(Database, StatementListIsAllOrNothing)
{
    long n = 0;
    const QString ins = QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', ?, 'x', 1, 'Y')");
    // Both statements write the key 98/A, so the second fails and the first has to be taken back
    // with it. With A and B both are stored, and n is the sum of their rows, 2.
    EXPECT_FALSE(gfbSqlExecuteDB(QList<SqlStatement>{{ins, {QStringLiteral("A")}}, {ins, {QStringLiteral("A")}}}, n));
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 0);
    EXPECT_TRUE(gfbSqlExecuteDB(QList<SqlStatement>{{ins, {QStringLiteral("A")}}, {ins, {QStringLiteral("B")}}}, n));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 2);
}

TEST_F(Database, MaskedValueNeverReachesAuditOrErrorRow)
{
    long n = 0;
    const QString sql = QStringLiteral("UPDATE C_USER SET USERPW = ? WHERE COMPANY = ? AND USERID = ?");
    // The column must receive the real value; only the texts written about the statement are
    // masked.
    ASSERT_TRUE(gfbSqlExecuteDB(sql, {secret(QStringLiteral("secret1")), QStringLiteral("01"), QStringLiteral("admin")}, n));
    EXPECT_EQ(scalar(QStringLiteral("SELECT USERPW FROM C_USER WHERE USERID = 'admin'")).toString(), QStringLiteral("secret1"));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%secret1%'")).toLongLong(), 0);
    // A failing statement is copied into C_ERROR as well as into the audit, so the mask has to
    // hold on this path too.
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("UPDATE NO_TABLE SET USERPW = ?"), {secret(QStringLiteral("secret2"))}, n));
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
    // Columns are found whatever the letter case of their name: this one is selected as S_GRP_COD.
    EXPECT_EQ(rs.text(0, QStringLiteral("s_grp_cod")), QStringLiteral("N"));
    EXPECT_EQ(rs.text(2, QStringLiteral("GRP_NAM")), QStringLiteral("공통"));
    // Row 5 lies past the 3 rows read and gives empty text instead of an error.
    EXPECT_EQ(rs.text(5, QStringLiteral("GRP_NAM")), QString());
}

TEST_F(Database, ServerDateIsEightDigits)
{
    const QString d = gfRdoGetDbSysDate();
    ASSERT_EQ(d.size(), 8);
    // This compares the database's date with that of the machine running the test, so both have to
    // be on the same day.
    EXPECT_EQ(d, QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

TEST_F(Database, AuditOutOfReachDoesNotStopStatements)
{
    db::ConnectionConfig cfg = db::currentConfig();
    // Neither can be opened: the server has no database of that name, and SQLite creates a file
    // but never the directory above it.
    cfg.auditDb = onPostgres() ? QStringLiteral("no_such_database_here") : QStringLiteral("/nonexistent/dir/audit.db");
    db::configure(cfg);
    long n = 0;
    // Auditing is secondary to the work: the update goes through, counts its row and shows the
    // user nothing.
    EXPECT_TRUE(gfbSqlExecuteDB(QStringLiteral("UPDATE C_USER SET USERNAME = ? WHERE USERID = 'admin'"), {QStringLiteral("x")}, n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, DuplicateKeyRaceIsRetriedWithNextNumber)
{
    // The retry is refused outside a transaction, so a unit has to be open before it is called.
    DbTransaction tx;
    ASSERT_TRUE(tx.ok());
    int attempts = 0;
    // The function calls this block again after a duplicate key. PostgreSQL accepts no further
    // statement in a unit after a failure unless that failure is rolled back to a savepoint, so
    // the second attempt and the commit succeed only if the first attempt was undone by itself.
    const bool ok = gfbRetryOnDuplicate(QStringLiteral("test : retry"), [&] {
        ++attempts;
        long n = 0;
        // The first attempt collides with the provided row 'S' of group 01.
        const QString code = attempts == 1 ? QStringLiteral("S") : QStringLiteral("Q");
        // The quiet call shows no message, which is why a collision that the retry settles stays
        // invisible to the user.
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
    // Again a marker: after two failed calls it must still be 7.
    long n = 7;
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(gfbSqlSelectDB(QStringLiteral("SELECT 1"), rs, n));
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("UPDATE C_USER SET USEYN = 'Y'"), n));
    // The limit covers both calls together, so neither may hang while it waits for the server.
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
        // Asked through the layer, so the number is that of the session the layer itself uses and
        // not the killer's.
        ASSERT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT pg_backend_pid() AS PID"), rs, n));
        const qint64 pid = rs.number(0, QStringLiteral("PID"));
        QSqlQuery q(killer);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid)));
        q.finish();
        killer.close();
        // Drops the last handle to the connection, because Qt warns when a connection is removed
        // while a handle still refers to it.
        killer = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("killer"));
        gfbSqlSelectDB(QStringLiteral("SELECT 1"), rs, n);  // meets the dead session; may be reported
        // Whether the call above reports the dead session is left open, so its message is dropped
        // before the part that counts.
        sink.clear();
    } else {
        // Handles of one connection name share the connection, so closing this one closes the
        // layer's. It stands in for a dropped session, which a file database does not have.
        db::mainDb().close();
    }
    EXPECT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT COUNT(*) FROM C_USER"), rs, n));
    EXPECT_EQ(rs.valueAt(0, 0).toLongLong(), 1);
}

TEST_F(Database, NumberedInsertTakesNextNumberAndStopsAtTheLast)
{
    // Gives the greatest number through g and says by its result whether the read worked. An empty
    // group is a success with 0, so only a failed read returns false.
    const auto readGreatest = [](int* g) {
        const std::optional<int> v = db::greatestCode(QStringLiteral("C_GONGTONG"), QStringLiteral("S_GRP_COD"), QStringLiteral("L_GRP_COD = '97'"), {});
        *g = v.value_or(0);
        return v.has_value();
    };
    const auto insert = [](const QString& number) {
        long n = 0;
        return db::execQuiet(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, 'n', 1, 'Y')"),
                             {number}, &n);
    };
    DbTransaction tx;
    QString number;
    // The numbers 2 and 2 are the width and the last number allowed. The group is empty, so the
    // greatest is 0 and the first number is 01, then 02. The third would be 3, past the last, so
    // nothing is inserted and `number` keeps 02.
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Inserted);
    EXPECT_EQ(number, QStringLiteral("01"));
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Inserted);
    EXPECT_EQ(number, QStringLiteral("02"));
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 2, readGreatest, insert, &number), NumberedInsert::Exhausted);
    EXPECT_EQ(number, QStringLiteral("02"));
    // Running out of numbers is no database failure: the unit stays usable and the two rows are
    // committed.
    EXPECT_TRUE(tx.commit());
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '97'")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());

    // A read the server refuses is reported once, by the read, when the unit has rolled back.
    {
        DbTransaction tx2;
        EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99,
                                   [](int* g) {
                                       const std::optional<int> v = db::scalar<int>(QStringLiteral("SELECT MAX(X) FROM NO_SUCH_TABLE"));
                                       *g = v.value_or(0);
                                       return v.has_value();
                                   },
                                   insert),
                  NumberedInsert::Failed);
    }
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(Database, TextNeverSetIsStoredAsEmptyTextNotNull)
{
    long n = 0;
    // Only an empty QVariant stands for NULL. A QString never set and an empty one are both stored
    // as '', so conditions such as COMPANY = '' find them.
    ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), ?, ?, 'X', ?)"),
                                {QString(), QStringLiteral(""), QVariant()}, n));
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("COMPANY = '' AND USERID = '' AND VERSION IS NULL")), 1);
}

// ---------------------------------------------------------------------------------------------
// Transactions: one unit however deep, and reports that wait for its end.

namespace {
// Inserts one row of group 98, with the code as its only value. Group and code form the key, so
// running it twice with the same code is how these tests make a duplicate.
const QString kInsert98 = QStringLiteral(
    "INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', ?, 'x', 1, 'Y')");
}

TEST_F(Database, InnerFailureRollsBackTheWholeUnitAndIsReportedOnceAfterIt)
{
    {
        DbTransaction outer;
        ASSERT_TRUE(outer.ok());
        ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("A")}));
        {
            // Joins the unit of `outer` instead of opening one of its own. It ends without a
            // commit, which settles the fate of the whole unit.
            DbTransaction inner;
            ASSERT_TRUE(inner.ok());
            EXPECT_FALSE(db::execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (1)")));
            // The box waits: on SQLite the other program would wait behind it for the write lock.
            EXPECT_TRUE(sink.shown.isEmpty());
        }
        // The end of the inner level does not end the unit. The outer commit then has to answer
        // false, because the row A goes back with the failed part.
        EXPECT_TRUE(gfbInTransaction());
        EXPECT_FALSE(outer.commit());
    }
    EXPECT_FALSE(gfbInTransaction());
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 0);
    // The message held back inside is shown once the block has ended: one for the failed statement
    // and none for the refused commit.
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
}

TEST_F(Database, NestedTransactionsCommitOnlyAtTheOutermostLevel)
{
    DbTransaction outer;
    ASSERT_TRUE(outer.ok());
    {
        DbTransaction inner;
        ASSERT_TRUE(inner.ok());
        ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("A")}));
        // Succeeds, but stores nothing for good yet: it only tells the outer level that this part
        // went well.
        EXPECT_TRUE(inner.commit());
    }
    EXPECT_TRUE(gfbInTransaction());
    // Takes back the row the inner level had committed, which shows that only the outermost level
    // decides.
    outer.rollback();
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 0);
}

// PostgreSQL answers the COMMIT of a unit in which a statement failed with a rollback, and QtSql
// calls that a success: a caller that swallowed the failure must hear that nothing was stored.
TEST_F(Database, ACommitAfterASwallowedFailureIsReportedFailedOnceAndStoresNothing)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite carries on after a failed statement and commits the rest";
    const QString codes = QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '98' ORDER BY S_GRP_COD");
    // Written before the unit and therefore kept; it is the row that the duplicate below runs
    // into.
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', 'A', 'x', 1, 'Y')"));
    // Starts as true so that only the answer of commit() can turn it false.
    bool committed = true;
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("B")}));
        // The quiet call reports nothing and its result goes no further here, so the commit is the
        // last place where the failure can come to light.
        EXPECT_FALSE(db::execQuiet(kInsert98, {QStringLiteral("A")}, nullptr));  // a duplicate key
        committed = tx.commit();
    }
    EXPECT_FALSE(committed);
    EXPECT_FALSE(gfbInTransaction());
    // B was inserted without error, yet it is gone with the unit. Only A, written before, is left.
    EXPECT_EQ(column(codes), QStringList{QStringLiteral("A")});
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);

    // A failure the caller reported itself is not reported a second time by the commit.
    sink.clear();
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        // This call reports its failure itself, so the commit must return false without adding a
        // message or an error row: one message since the clearing, and two error rows in all.
        EXPECT_FALSE(db::execute(kInsert98, {QStringLiteral("A")}));
        EXPECT_FALSE(tx.commit());
    }
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 2);

    // The connection goes on: the next unit is stored.
    {
        DbTransaction tx;
        ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("C")}));
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(column(codes), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

TEST_F(Database, ExecuteOneTellsAMissingRowFromAFailure)
{
    // One row changed is Done. No row changed is NoRow, which is an answer and not an error, so no
    // message is shown.
    EXPECT_EQ(db::executeOne(QStringLiteral("UPDATE C_USER SET USERNAME = 'x' WHERE COMPANY = '01' AND USERID = ?"),
                             {QStringLiteral("admin")}),
              db::One::Done);
    EXPECT_EQ(db::executeOne(QStringLiteral("UPDATE C_USER SET USERNAME = 'x' WHERE COMPANY = '01' AND USERID = ?"),
                             {QStringLiteral("gone")}),
              db::One::NoRow);
    EXPECT_TRUE(sink.shown.isEmpty());
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', 'A', 'x', 1, 'Y')"));
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', 'B', 'x', 1, 'Y')"));
    {
        DbTransaction tx;
        // The condition fits both rows, and more than one row counts as a failure with a message.
        // The unit is never committed, so neither row keeps the new name.
        EXPECT_EQ(db::executeOne(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'y' WHERE L_GRP_COD = '98'")), db::One::Failed);
    }
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("GRP_NAM = 'y'")), 0);
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(Database, TypedReadsGiveValuesOrNothingOnFailure)
{
    EXPECT_EQ(db::scalar<qint64>(QStringLiteral("SELECT COUNT(*) FROM C_USER")), std::optional<qint64>(1));
    // No row is found, yet the result holds a value, an empty text. An empty optional is therefore
    // kept for a failed read, and callers can tell the two apart.
    EXPECT_EQ(db::scalar<QString>(QStringLiteral("SELECT USERNAME FROM C_USER WHERE USERID = ?"), {QStringLiteral("nobody")}),
              std::optional<QString>(QString()));
    EXPECT_FALSE(db::scalar<int>(QStringLiteral("SELECT X FROM NO_SUCH_TABLE")).has_value());
    EXPECT_EQ(sink.shown.size(), 1);

    // A report's read, prepared for its run alone, the same way.
    for (int run = 0; run < 7; ++run) {
        // Each run has to give the same single row, so nothing left over from one run may disturb
        // the next.
        const std::optional<RecordSet> rs =
            db::selectReport(QStringLiteral("SELECT USERID FROM C_USER WHERE USERID <> ?"), {QStringLiteral("nobody")});
        ASSERT_TRUE(rs.has_value());
        EXPECT_EQ(rs->rowCount(), 1);
    }
    EXPECT_FALSE(db::selectReport(QStringLiteral("SELECT X FROM NO_SUCH_TABLE WHERE X = ?"), {1}).has_value());
    EXPECT_EQ(sink.shown.size(), 2);
}

// ---------------------------------------------------------------------------------------------
// Numbering

TEST_F(Database, GreatestCodePassesOverCodesThatAreNoNumbers)
{
    for (const char* code : {"HQ", "07", "1A", "", "1234567890", "09 "})
        exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('96', ?, 'x', 1, 'Y')"),
             {QString::fromLatin1(code)});
    // Of the codes above only 07 and "09 " count as numbers, the trailing blank being ignored, so
    // the greatest is 9. The ten-digit code is passed over like the letters and the empty code, or
    // it would be the greatest.
    EXPECT_EQ(db::greatestCode(QStringLiteral("C_GONGTONG"), QStringLiteral("S_GRP_COD"), QStringLiteral("L_GRP_COD = ?"),
                               {QStringLiteral("96")}),
              std::optional<int>(9));
    // Group 95 has no rows. That gives 0 and not an empty optional, so numbering can start at 1.
    EXPECT_EQ(db::greatestCode(QStringLiteral("C_GONGTONG"), QStringLiteral("S_GRP_COD"), QStringLiteral("L_GRP_COD = ?"),
                               {QStringLiteral("95")}),
              std::optional<int>(0));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, NumberingIsRefusedOutsideATransaction)
{
    int inserts = 0;
    // Counts its calls. Both functions below are given it, so 0 at the end proves that they
    // refused before trying to write.
    const auto insert = [&](const QString&) { ++inserts; return true; };
    EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99, [](int* g) { *g = 0; return true; }, insert),
              NumberedInsert::Failed);
    EXPECT_FALSE(gfbRetryOnDuplicate(QStringLiteral("t : r"), [&] { return insert({}); }));
    EXPECT_EQ(inserts, 0);
    // One message for each of the two refused calls.
    EXPECT_EQ(sink.shown.size(), 2);
}

namespace {

// The greatest number of code group '97', which the numbering tests write.
bool greatestOf97(int* g)
{
    // On a failed read g is set to 0 as well, so a caller has to go by the result and not by the
    // number.
    const std::optional<int> v = db::greatestCode(QStringLiteral("C_GONGTONG"), QStringLiteral("S_GRP_COD"),
                                                  QStringLiteral("L_GRP_COD = '97'"), {});
    *g = v.value_or(0);
    return v.has_value();
}

// A concurrent writer, on a connection of its own, takes `number` of group '97' under `name`.
void otherWriterTakes(const QString& number, const QString& name)
{
    // A connection of its own has its own transaction, so the insert is committed at once and
    // holds whatever the test's unit does. The local handles end with the function, but the
    // connection name stays registered, and the calling test removes it.
    QSqlDatabase other = QSqlDatabase::cloneDatabase(db::mainDb(), QStringLiteral("other_writer"));
    ASSERT_TRUE(other.open());
    QSqlQuery q(other);
    q.prepare(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, ?, 1, 'Y')"));
    q.addBindValue(number);
    q.addBindValue(name);
    ASSERT_TRUE(q.exec());
}

}  // namespace

TEST_F(Database, LostNumberingRaceTakesTheNextNumber)
{
    const auto readGreatest = greatestOf97;
    const auto insert = [](const QString& number) {
        long n = 0;
        return db::execQuiet(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, 'n', 1, 'Y')"),
                             {number}, &n);
    };
    // The concurrent writer, on its own connection, takes "01" once between our read and our insert.
    // (On SQLite the write lock of our transaction keeps every other writer out.)
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    bool taken = false;
    // The hook is called with the number about to be inserted. `taken` lets it act once only;
    // otherwise the other writer would take each new number and the insert could never win.
    db::setNumberingRaceHook([&](const QString& number) {
        if (taken)
            return;
        taken = true;
        otherWriterTakes(number, QStringLiteral("other"));
    });
    QString number;
    {
        DbTransaction tx;
        // The first read gives 0, so 01 is tried, but the other writer has it by then. The failed
        // attempt is undone, the second read finds 1, and 02 is inserted.
        EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99, readGreatest, insert, &number), NumberedInsert::Inserted);
        EXPECT_TRUE(tx.commit());
    }
    // The hook refers to the local variable `taken`, so it has to be cleared before the test ends.
    db::setNumberingRaceHook({});
    QSqlDatabase::removeDatabase(QStringLiteral("other_writer"));
    EXPECT_EQ(number, QStringLiteral("02"));
    EXPECT_EQ(column(QStringLiteral("SELECT GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '97' ORDER BY S_GRP_COD")),
              (QStringList{QStringLiteral("other"), QStringLiteral("n")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, NumberedRowsFollowOneReadAndAreAllWrittenOrNone)
{
    long n = 0;
    ASSERT_TRUE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', '04', 'old', 1, 'Y')"), n));
    const auto readGreatest = greatestOf97;
    const QStringList names{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    // Is told the position of the row as well as its number, so that after a renumbering each name
    // still goes with its own row.
    const auto insert = [&](int row, const QString& number) {
        long n = 0;
        return db::execQuiet(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, ?, 1, 'Y')"),
                             {number, names.at(row)}, &n);
    };
    const auto rows = [&] {
        return column(QStringLiteral("SELECT S_GRP_COD || GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '97' ORDER BY S_GRP_COD"));
    };
    // Numbers that would pass the last: refused before any row is written.
    {
        DbTransaction tx;
        // The greatest is 4, so three rows would need 05, 06 and 07, while 6 is the last allowed.
        // Checking the whole span first keeps 05 and 06 from being written in vain.
        EXPECT_EQ(gfInsertNumberedRows(QStringLiteral("t : n"), 2, 6, 3, readGreatest, insert), NumberedInsert::Exhausted);
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows(), QStringList{QStringLiteral("04old")});

    // On PostgreSQL a concurrent writer takes the second row's number once: the first row, written
    // already, goes back with the others and every row is numbered again after the writer's.
    QStringList tried;
    if (onPostgres())
        db::setNumberingRaceHook([&](const QString& number) {
            // The first try offers 05 and then 06, and there the other writer steps in. The list
            // keeps growing on the second try, so its size is 2 only once.
            tried << number;
            if (tried.size() == 2)
                otherWriterTakes(number, QStringLiteral("x"));
        });
    {
        DbTransaction tx;
        // After the lost 06 the greatest is read again as 6, and the rows become 07, 08 and 09.
        // The 05 of the first try is rolled back and not used again. Without a rival they are
        // simply 05, 06 and 07.
        EXPECT_EQ(gfInsertNumberedRows(QStringLiteral("t : n"), 2, 99, 3, readGreatest, insert), NumberedInsert::Inserted);
        EXPECT_TRUE(tx.commit());
    }
    db::setNumberingRaceHook({});
    // On SQLite no such connection was made; Qt ignores a name it does not know.
    QSqlDatabase::removeDatabase(QStringLiteral("other_writer"));
    if (onPostgres())
        EXPECT_EQ(rows(), (QStringList{"04old", "06x", "07a", "08b", "09c"}));
    else
        EXPECT_EQ(rows(), (QStringList{"04old", "05a", "06b", "07c"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Database, AuditBatchWritesEveryStatementsRowOnceWhenItEnds)
{
    const auto audited = [&] {
        return auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO C_GONGTONG%'")).toLongLong();
    };
    const QString insert = QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('97', ?, 'n', 1, 'Y')");
    {
        DbTransaction tx;
        // While a batch is open the audit rows are collected, to be written together when the
        // outermost batch ends.
        db::AuditBatch outer;
        long n = 0;
        // More rows than one statement of the audit takes, and one the database refuses.
        for (int i = 1; i <= 120; ++i)
            ASSERT_TRUE(db::execQuiet(insert, {QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}, &n));
        {
            db::AuditBatch inner;
            // Repeats the code of the first row, so it fails, but it still counts in the audit:
            // 120 + 1 = 121. The end of the inner batch leaves the writing to the outer one.
            EXPECT_FALSE(db::execQuiet(insert, {QStringLiteral("001")}, &n));
        }
        // Ended by hand to check the rows while the transaction is still open. The object's own
        // end later must not write them again, which the count of 122 further down confirms.
        outer.end();
        EXPECT_EQ(audited(), 121);
    }
    // Rolled back: the rows are gone, their audit stays.
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '97'")), 0);
    // The backticks belong to the pattern, so that 120 matches only as a whole value. One hit
    // shows that the last row of the batch arrived, and arrived once.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%`120`%'")).toLongLong(), 1);
    // The batch has ended: the next statement is audited at once.
    long n = 0;
    ASSERT_TRUE(db::execQuiet(insert, {QStringLiteral("999")}, &n));
    EXPECT_EQ(audited(), 122);
    EXPECT_TRUE(sink.shown.isEmpty());
}

namespace {

const QString kInsert95 = QStringLiteral(
    "INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('95', ?, 'n', 1, 'Y')");

// Pads to three digits, so 7 gives 007 and the codes sort in the order of their numbers.
QString code95(int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); }

}  // namespace

TEST_F(Database, EveryStatementOfABurstHasItsAuditRowInOrderWhenReadAndAfterADisconnect)
{
    keepAuditOrder();
    QStringList audited;
    long n = 0;
    const auto run = [&](int i) {
        // The expected text is noted before the statement runs, so the list follows the order in
        // which the statements are issued.
        audited << db::auditText(kInsert95, {code95(i)});
        return db::execQuiet(kInsert95, {code95(i)}, &n);
    };
    for (int i = 0; i < 150; ++i)
        ASSERT_TRUE(run(i));
    // A statement refused: its audit row stays in its place, and its error row is audited too.
    EXPECT_FALSE(db::execute(kInsert95, {code95(7)}));
    audited << db::auditText(kInsert95, {code95(7)});
    {
        db::AuditBatch batch;
        for (int i = 150; i < 230; ++i)
            ASSERT_TRUE(run(i));
    }
    for (int i = 230; i < 300; ++i)
        ASSERT_TRUE(run(i));
    // The filter leaves out the audit row of the insert into C_ERROR, which is not in the list.
    EXPECT_EQ(joined(auditRows(QStringLiteral("INSERT INTO C_GONGTONG%"))), joined(audited));

    // Read beside the layer once it is closed: nothing of it waits to be written. The rows are
    // handed over together just before, so that they are still on their way.
    OtherConnection reader(QStringLiteral("audit_reader"), QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false));
    ASSERT_TRUE(reader.isOpen()) << qPrintable(reader.lastError());
    {
        db::AuditBatch batch;
        for (int i = 300; i < 800; ++i)
            ASSERT_TRUE(run(i));
    }
    // Must not return before the 500 rows just handed over are written, since the next line reads
    // them past the layer.
    db::closeAll();
    EXPECT_EQ(joined(auditRows(QStringLiteral("INSERT INTO C_GONGTONG%"), reader.db())), joined(audited));
    // 150 + 80 + 70 + 500 = 800 statements succeeded. The refused one adds no row here, but it is
    // the single row in C_ERROR.
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '95'")), 800);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
}

TEST_F(Database, AuditRowTheDatabaseRefusesStopsNoStatementAndCostsNoOtherRowItsPlace)
{
    // The audit database refuses the rows of codes beginning with R.
    QSqlQuery q(db::auditDb());
    // Fits the audit's form of the values, with backticks, so it meets the codes R1, R2 and R3 of
    // group 95 and leaves the other statements alone.
    const QString refused = QStringLiteral("%`95`, `R%");
    if (onPostgres()) {
        // An exception in a trigger fails the whole insert, including the other rows written by
        // the same statement. The layer therefore has to get those rows in some other way.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE FUNCTION refuse_r() RETURNS trigger AS $$ BEGIN "
                                          "IF NEW.SQLTEXT LIKE '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
                                          "RETURN NEW; END $$ LANGUAGE plpgsql").arg(refused)))
            << qPrintable(q.lastError().text());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse_r BEFORE INSERT ON SQLTEXT FOR EACH ROW EXECUTE FUNCTION refuse_r()")));
    } else {
        // ABORT undoes the statement that fired the trigger, so SQLite behaves here as the server
        // does.
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TRIGGER refuse_r BEFORE INSERT ON SQLTEXT WHEN NEW.SQLTEXT LIKE '%1' "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused)))
            << qPrintable(q.lastError().text());
    }
    keepAuditOrder();
    const auto run = [](const char* code) { return db::execute(kInsert95, {QString::fromLatin1(code)}).has_value(); };
    {
        // Written together, and the refused row among them.
        db::AuditBatch batch;
        // R1 stands between two accepted rows: A and B have to arrive although they were handed
        // over together with it, and A still before B.
        for (const char* code : {"A", "R1", "B"})
            EXPECT_TRUE(run(code)) << code;
    }
    for (const char* code : {"R2", "C", "R3", "D"})
        EXPECT_TRUE(run(code)) << code;
    EXPECT_TRUE(sink.shown.isEmpty());
    // All seven statements ran in the main database, those whose audit row was refused included.
    EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '95' ORDER BY S_GRP_COD")),
              (QStringList{"A", "B", "C", "D", "R1", "R2", "R3"}));
    QStringList audited;
    // The R codes are left out: their rows are lost to the audit, and the order of the others
    // closes up around them.
    for (const char* code : {"A", "B", "C", "D"})
        audited << db::auditText(kInsert95, {QString::fromLatin1(code)});
    EXPECT_EQ(joined(auditRows(QStringLiteral("INSERT INTO C_GONGTONG%"))), joined(audited));
}

// ---------------------------------------------------------------------------------------------
// SQLite files: no empty file for a wrong path, a durable main file, a short wait for a lock.

TEST_F(Database, MissingSqliteFileIsNamedAndNeverCreated)
{
    if (onPostgres())
        GTEST_SKIP() << "SQLite files only";
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.mainDb = dir->filePath(QStringLiteral("mistyped.db"));
    // SQLite creates a file it does not find when opening. With this off, the layer has to refuse
    // the path instead.
    cfg.createMissing = false;
    db::configure(cfg);
    EXPECT_FALSE(gfbConnectDB());
    EXPECT_FALSE(QFileInfo::exists(cfg.mainDb));
    // The text must help whoever reads it: it names the file looked for and the command that makes
    // a database.
    const ErrorInfo info = db::errorInfo(db::lastError());
    EXPECT_TRUE(info.description.contains(QLatin1String("quelmo-db create"))) << qPrintable(info.description);
    EXPECT_TRUE(info.description.contains(QLatin1String("mistyped.db")));
}

TEST_F(Database, ExistingSqliteFileOpensReadWriteWithFullSync)
{
    if (onPostgres())
        GTEST_SKIP() << "SQLite files only";
    db::ConnectionConfig cfg = db::currentConfig();
    // Forbids only the creation of a file; one that exists must still open, as the count below
    // shows.
    cfg.createMissing = false;
    db::configure(cfg);
    EXPECT_EQ(db::scalar<qint64>(QStringLiteral("SELECT COUNT(*) FROM C_USER")), std::optional<qint64>(1));
    // The setting belongs to a connection and not to the file, so it has to be asked on the
    // layer's own connection.
    QSqlQuery q(db::mainDb());
    ASSERT_TRUE(q.exec(QStringLiteral("PRAGMA synchronous")) && q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);  // FULL
}

TEST_F(Database, LockedSqliteDatabaseGivesUpWithAMessageAndWritesNothing)
{
    if (onPostgres())
        GTEST_SKIP() << "the server's own statement time-out applies";
    // The other program holds the write lock for the whole test.
    const QString other = QStringLiteral("other_program");
    {
        // The handle and the query live in this block only, so that nothing refers to the
        // connection when its name is removed after it.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), other);
        d.setDatabaseName(db::currentConfig().mainDb);
        ASSERT_TRUE(d.open());
        QSqlQuery q(d);
        // Takes the write lock at once, without writing anything, so readers can go on while no
        // other connection can begin to write.
        ASSERT_TRUE(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        {
            // The layer's transaction already fails when it begins, which spares the caller from
            // finding out at the first write. Its message is the first of the two counted below.
            DbTransaction tx;
            EXPECT_FALSE(tx.ok());
        }
        // A single statement without a unit meets the same lock and gives the second message.
        EXPECT_FALSE(db::execute(kInsert98, {QStringLiteral("A")}));
        ASSERT_TRUE(q.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase(other);
    ASSERT_EQ(sink.shown.size(), 2);
    for (const ShownMessage& m : sink.shown)
        EXPECT_TRUE(m.text.contains(QStringLiteral("다른 프로그램이 데이터베이스를 사용하고 있습니다"))) << qPrintable(m.text);
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 0);
}

// ---------------------------------------------------------------------------------------------
// Lost server sessions: reported once, never the end of the program, and every later statement
// audited again.

namespace {

// Ends the server sessions of the test's databases whose application names... all but our own
// killer's: main, audit and log alike, or only those of `onlyDatabase`.
void endSessions(const QString& onlyDatabase = {})
{
    // Every audit row handed over is written first: the audit writer's session is ended between
    // two of its writes, as the others are between two statements.
    db::auditDb();
    const QString name = QStringLiteral("killer");
    {
        QSqlDatabase killer = QSqlDatabase::cloneDatabase(db::mainDb(), name);
        ASSERT_TRUE(killer.open());
        QSqlQuery q(killer);
        // The query has two places for names. With one name in the list both places get it, so the
        // same text serves both uses.
        const QStringList targets = onlyDatabase.isEmpty()
            ? QStringList{db::currentConfig().mainDb, db::currentConfig().auditDb}
            : QStringList{onlyDatabase};
        // The comparison with pg_backend_pid() spares the killer's own session, which would
        // otherwise end itself before it has ended the others.
        q.prepare(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                 "WHERE datname IN (?, ?) AND pid <> pg_backend_pid()"));
        q.addBindValue(targets.value(0));
        q.addBindValue(targets.value(targets.size() - 1));
        ASSERT_TRUE(q.exec());
        while (q.next()) {}
    }
    QSqlDatabase::removeDatabase(name);
}

}  // namespace

TEST_F(Database, EndedSessionsAreReportedOnceAndReopened)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server whose sessions can be ended";
    // Open all three, with prepared statements on each.
    ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("A")}));
    // Fails on purpose, so that the connection which writes the error row is open too when the
    // sessions are ended.
    EXPECT_FALSE(db::execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (1)")));
    sink.clear();
    endSessions();

    // Its result is not checked: as the first statement to meet a dead session it may fail, and
    // the single message allowed below leaves room for that.
    db::select(QStringLiteral("SELECT COUNT(*) FROM C_USER"));
    for (const char* code : {"B", "C", "D"})
        EXPECT_TRUE(db::execute(kInsert98, {QString::fromLatin1(code)})) << code;
    EXPECT_LE(sink.shown.size(), 1);
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(count(QStringLiteral("C_GONGTONG"), QStringLiteral("L_GRP_COD = '98'")), 4);
    // Looks for the values in either form of quotes. Finding D once shows that auditing works
    // again after the loss and writes no row twice.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%''98'', ''D''%' OR SQLTEXT LIKE '%`98`, `D`%'")).toLongLong(), 1);
}

TEST_F(Database, EndedAuditSessionLosesNoAuditRowEvenInsideATransaction)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server whose sessions can be ended";
    ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("A")}));
    // Ends the audit's session only. The main session lives on, so the unit that follows must not
    // notice the loss.
    endSessions(db::currentConfig().auditDb);
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        EXPECT_TRUE(db::execute(kInsert98, {QStringLiteral("B")}));
        EXPECT_TRUE(tx.commit());
    }
    // The audit session opened since is ended too, so the recovery has to work more than once. The
    // three rows counted below are A, B and C.
    endSessions(db::currentConfig().auditDb);
    EXPECT_TRUE(db::execute(kInsert98, {QStringLiteral("C")}));
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE 'INSERT INTO C_GONGTONG%'")).toLongLong(), 3);
}

TEST_F(Database, SessionEndedInsideATransactionRollsBackOnceAndTheNextSaveWorks)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server whose sessions can be ended";
    ASSERT_TRUE(db::execute(kInsert98, {QStringLiteral("A")}));
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        // The unit is open, so its work is lost with the session. The next statement has to fail
        // instead of going on in a new session, where it would be stored without the rest.
        endSessions();
        EXPECT_FALSE(db::execute(kInsert98, {QStringLiteral("B")}));
        // As with any failure inside a unit, the message waits for the unit's end.
        EXPECT_TRUE(sink.shown.isEmpty());
    }
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(terminated, 0);
    {
        // The lost session must leave nothing behind: a new unit opens a session, stores C and
        // commits. B is not stored.
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        EXPECT_TRUE(db::execute(kInsert98, {QStringLiteral("C")}));
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '98' ORDER BY S_GRP_COD")),
              (QStringList{QStringLiteral("A"), QStringLiteral("C")}));
}

// A typed text is found anywhere in the column, whatever the letter case, and its wildcard and
// escape characters match only themselves: the same rows on both engines.
TEST_F(Database, ContainsAnyCaseFindsTheTextAsTypedWhateverTheCase)
{
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM) VALUES ('ZZ', '1', 'Kim Minji'), ('ZZ', '2', 'KIMBAP'),"
                        " ('ZZ', '3', '50%_off'), ('ZZ', '4', '500 off'), ('ZZ', '5', 'a\\b'), ('ZZ', '6', '김민지'), ('ZZ', '7', NULL)"));
    struct Case { const char* typed; QStringList found; };
    // Were the wildcards live, 50% would also find "500 off", and 0_ would find rows 3 and 4,
    // where it now finds none. Row 7, with NULL, is never found.
    const Case cases[] = {
        {"kim", {"1", "2"}},  {"MINJI", {"1"}}, {"50%", {"3"}},     {"0_", {}},
        {"%_", {"3"}},        {"a\\b", {"5"}},  {"민지", {"6"}},     {"x", {}},
    };
    for (const Case& c : cases) {
        // The condition comes back with its values apart from it: its text goes into the query,
        // and the typed text is bound as a parameter.
        const SqlStatement found = db::containsAnyCaseSql(QStringLiteral("GRP_NAM"), QString::fromUtf8(c.typed));
        EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = 'ZZ' AND %1 ORDER BY S_GRP_COD").arg(found.sql),
                         found.params),
                  c.found)
            << c.typed;
    }
}
