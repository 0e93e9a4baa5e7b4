#include "dbtest.h"

#include "database.h"
#include "linejournal.h"
#include "messages.h"
#include "refuseerrorrows.h"
#include "serverkiller.h"
#include "terminalclock.h"

#include <QSqlQuery>

// The terminal's rule for error rows: a row the database cannot take is kept on disk, the program
// runs on, and the row reaches C_ERROR later, in order and once.
class ErrorJournal : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(journalDir.isValid());
        db::keepUnwrittenErrorRows(true, journalPath());
        terminalclock::set(QDateTime(QDate(2026, 3, 2), QTime(9, 15, 7)));
    }
    void TearDown() override
    {
        db::keepUnwrittenErrorRows(false);
        terminalclock::set({});
        DbTest::TearDown();
    }

    QString journalPath() const { return journalDir.filePath(QStringLiteral("ErrorJournal")); }
    qsizetype kept() const { return linejournal::unmarkedIn(journalPath(), QStringLiteral("written")).size(); }

    QStringList errorRows()
    {
        return column(QStringLiteral("SELECT ERRTIME || '|' || ERRPROG FROM C_ERROR ORDER BY ERRTIME, ERRPROG"));
    }

    QTemporaryDir journalDir;
};

TEST_F(ErrorJournal, RowTheTableRefusesIsKeptAndWrittenOnceInOrderByTheNextStatement)
{
    refuseErrorRows(true);
    long n = 0;
    EXPECT_FALSE(gfbSqlExecuteDB(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (?)"), {QStringLiteral("a")}, n));
    // The checkout's own reports write their row directly.
    EXPECT_TRUE(db::writeErrorRow(QString(), QStringLiteral("frmSale10 : cmdPOSRun"), QStringLiteral("approved"), QStringLiteral("order")));
    // One box for the failure, none for the row that could not be written, and no end.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_FALSE(sink.shown[0].text.contains(QStringLiteral("서버와의 연결")));
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(kept(), 2);

    // Still refused: a new row waits behind the kept ones.
    terminalclock::set(QDateTime(QDate(2026, 3, 2), QTime(9, 16, 0)));
    EXPECT_TRUE(db::select(QStringLiteral("SELECT COUNT(*) FROM C_USER")));
    EXPECT_TRUE(db::writeErrorRow(QStringLiteral("7"), QStringLiteral("third"), QStringLiteral("m"), {}));
    EXPECT_EQ(kept(), 3);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);

    refuseErrorRows(false);
    EXPECT_TRUE(db::select(QStringLiteral("SELECT COUNT(*) FROM C_USER")));
    EXPECT_EQ(kept(), 0);
    EXPECT_TRUE(db::execute(QStringLiteral("UPDATE C_USER SET USERNAME = USERNAME")));
    EXPECT_EQ(errorRows(), (QStringList{QStringLiteral("2026-03-02 09:15:07|basDatabase : gfbSqlExecuteDB"),
                                        QStringLiteral("2026-03-02 09:15:07|frmSale10 : cmdPOSRun"),
                                        QStringLiteral("2026-03-02 09:16:00|third")}))
        << qPrintable(errorRows().join(QLatin1Char('\n')));
    EXPECT_EQ(QFileInfo(journalPath()).size(), 0);
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(ErrorJournal, KeptRowsAreWrittenAtTheNextStartOnceEvenWhenTheFirstWentInBeforeTheEnd)
{
    refuseErrorRows(true);
    for (const char* label : {"first", "second"})
        EXPECT_TRUE(db::writeErrorRow(QStringLiteral("1"), QString::fromLatin1(label), QStringLiteral("m"), QStringLiteral("o")));
    refuseErrorRows(false);
    // The program ended between the first row's insert and its mark on disk.
    exec(QStringLiteral("INSERT INTO C_ERROR (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES (?, '1', 'first', 'm', 'o')"),
         {QStringLiteral("2026-03-02 09:15:07")});

    db::keepUnwrittenErrorRows(false);
    db::closeAll();
    db::keepUnwrittenErrorRows(true, journalPath());  // the next start
    EXPECT_TRUE(db::writeKeptErrorRows());
    EXPECT_EQ(column(QStringLiteral("SELECT ERRPROG FROM C_ERROR ORDER BY ERRPROG")),
              (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
    EXPECT_EQ(kept(), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ErrorJournal, BackOfficeStillEndsWhenTheRowCannotBeWritten)
{
    db::keepUnwrittenErrorRows(false);
    refuseErrorRows(true);
    gsErrorLog({QStringLiteral("1"), QStringLiteral("boom")}, QStringLiteral("x : y"));
    EXPECT_EQ(terminated, 1);
    EXPECT_FALSE(QFileInfo::exists(journalPath()));
}

TEST(ErrorJournalLoss, SqliteFileOutOfReachCountsAsALostConnection)
{
    db::configure({});  // SQLite
    const struct {
        QSqlError error;
        bool lost;
    } cases[] = {
        {QSqlError(QStringLiteral("d"), QStringLiteral("disk I/O error"), QSqlError::StatementError, QStringLiteral("10")), true},
        {QSqlError(QStringLiteral("d"), QStringLiteral("disk I/O error"), QSqlError::StatementError, QStringLiteral("3850")), true},
        {QSqlError(QStringLiteral("d"), QStringLiteral("unable to open"), QSqlError::StatementError, QStringLiteral("14")), true},
        {QSqlError(QStringLiteral("d"), QStringLiteral("cannot open"), QSqlError::ConnectionError, QString()), true},
        {QSqlError(QStringLiteral("d"), QStringLiteral("no such table"), QSqlError::StatementError, QStringLiteral("1")), false},
        {QSqlError(QStringLiteral("d"), QStringLiteral("constraint"), QSqlError::StatementError, QStringLiteral("2067")), false},
        // Qt's driver calls a failed step a connection error, a duplicate key among them.
        {QSqlError(QStringLiteral("Unable to fetch row"), QStringLiteral("UNIQUE constraint failed"), QSqlError::ConnectionError,
                   QStringLiteral("1555")),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::errorInfo(c.error).connectionLost, c.lost) << qPrintable(c.error.databaseText());
}

// ---------------------------------------------------------------------------------------------
// A lost server: its sessions ended from a second connection and, for the log to fail too, no new
// session let in until it "answers" again.

namespace {


const QString kInsert = QStringLiteral(
    "INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('98', ?, 'x', 1, 'Y')");

}  // namespace

TEST_F(ErrorJournal, LostServerIsToldInKoreanOnceAndItsRowWrittenOnceItAnswers)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server whose sessions can be ended";
    const struct {
        const char* name;
        bool down;         // the log cannot reach the server either
        bool transaction;  // the statement ran inside a transaction
    } cases[] = {{"session ended", false, false}, {"server down", true, false}, {"server down in a transaction", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM C_ERROR"));
        exec(QStringLiteral("DELETE FROM C_GONGTONG WHERE L_GRP_COD = '98'"));
        sink.clear();
        ASSERT_TRUE(db::execute(kInsert, {QStringLiteral("A")}));
        ServerKiller killer;
        if (c.transaction) {
            DbTransaction tx;
            ASSERT_TRUE(tx.ok());
            killer.loseServer(c.down);
            EXPECT_FALSE(db::execute(kInsert, {QStringLiteral("B")}));
            EXPECT_TRUE(sink.shown.isEmpty());
        } else {
            killer.loseServer(c.down);
            EXPECT_FALSE(db::execute(kInsert, {QStringLiteral("B")}));
        }
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(sink.shown[0].text, kConnectionLostText);
        EXPECT_EQ(terminated, 0);
        EXPECT_EQ(kept(), c.down ? 1 : 0);
        // Out of reach still: each further statement is told, and its row kept, again.
        if (!c.down) {
            EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
        } else {
            EXPECT_FALSE(db::execute(kInsert, {QStringLiteral("B")}));
            ASSERT_EQ(sink.shown.size(), 2);
            EXPECT_EQ(sink.shown[1].text, kConnectionLostText);
            EXPECT_EQ(kept(), 2);
        }
        const qsizetype told = sink.shown.size();

        killer.answer();
        {
            DbTransaction tx;
            ASSERT_TRUE(tx.ok());
            EXPECT_TRUE(db::execute(kInsert, {QStringLiteral("D")}));
            EXPECT_TRUE(tx.commit());
        }
        EXPECT_TRUE(db::execute(kInsert, {QStringLiteral("E")}));
        EXPECT_EQ(kept(), 0);
        EXPECT_EQ(column(QStringLiteral("SELECT ERRPROG FROM C_ERROR")),
                  QStringList(told, QStringLiteral("basDatabase : gfbSqlExecuteDB")));
        EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '98' ORDER BY S_GRP_COD")),
                  (QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("E")}));
        EXPECT_EQ(sink.shown.size(), told);
    }
}

TEST_F(ErrorJournal, LostServerDuringABurstLosesNoStatementAndEveryOneKeepsItsAuditRow)
{
    if (!onPostgres())
        GTEST_SKIP() << "needs a server whose sessions can be ended";
    keepAuditOrder();
    ServerKiller killer;
    QStringList audited, done;
    for (int i = 0; i < 90; ++i) {
        if (i == 30)
            killer.loseServer(true);
        if (i == 60)
            killer.answer();
        const QString code = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        // The first statement after the loss runs and fails; the next ones find no connection to
        // run on, and no row is written for a statement that never ran.
        if (i <= 30 || i >= 60)
            audited << db::auditText(kInsert, {code});
        if (db::execute(kInsert, {code}))
            done << code;
    }
    // Every statement that said it was done is in the table, and only those.
    EXPECT_EQ(done.size(), 60);
    EXPECT_EQ(column(QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '98' ORDER BY S_GRP_COD")), done);
    // Each of the others was told, as a lost server is, and its row reached C_ERROR once it answered.
    EXPECT_EQ(sink.shown.size(), 30);
    for (const ShownMessage& m : sink.shown)
        EXPECT_EQ(m.text, kConnectionLostText);
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 30);
    EXPECT_EQ(kept(), 0);
    // The audit database stayed within reach: every statement that ran has its row, in order.
    EXPECT_EQ(joined(auditRows(QStringLiteral("INSERT INTO C_GONGTONG%"))), joined(audited));
}
