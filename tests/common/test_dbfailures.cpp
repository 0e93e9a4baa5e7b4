#include "dbtest.h"

#include "cp949check.h"
#include "database.h"
#include "messages.h"
#include "instancelock.h"
#include "otherconnection.h"
#include "programstart.h"
#include "serverkiller.h"
#include "settings.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>

#include <memory>

// What the user reads when the database fails (the program's own Korean words, the driver's kept
// in the error row), a connection lost inside a unit, waits bounded by the set time, numbering
// under contention and texts the database refuses.

using DbFailures = DbTest;

namespace {

const QString kInsert96 = QStringLiteral(
    "INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('96', ?, ?, 1, 'Y')");

const QString kCodes96 = QStringLiteral("SELECT S_GRP_COD FROM C_GONGTONG WHERE L_GRP_COD = '96' ORDER BY S_GRP_COD");

// Latin letters in a text shown to the user: the driver's words are English.
bool holdsLatinWords(const QString& text)
{
    QString rest = text;
    rest.remove(QStringLiteral("Quelmo.ini")).remove(QStringLiteral("DATABASE")).remove(QStringLiteral("SQL"));
    return rest.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}")));
}

}  // namespace

TEST_F(DbFailures, RefusedStatementIsShownInTheProgramsWordsAndTheDriversGoToTheRow)
{
    EXPECT_FALSE(db::execute(QStringLiteral("INSERT INTO NO_SUCH_TABLE (A) VALUES (?)"), {QStringLiteral("a")}));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ERRMSG FROM C_ERROR")).toString().contains(QStringLiteral("no_such_table"), Qt::CaseInsensitive));
    EXPECT_EQ(terminated, 0);
}

TEST_F(DbFailures, ConnectionLostInsideAUnitFailsItWholeAndTheNextStatementReconnects)
{
    std::unique_ptr<ServerKiller> killer;
    if (onPostgres())
        killer = std::make_unique<ServerKiller>();
    bool committed = true;
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db::execute(kInsert96, {QStringLiteral("A"), QStringLiteral("a")}));
        if (killer)
            killer->loseServer(false);
        else
            QSqlDatabase::database(QString::fromLatin1(db::kMainConnection), false).close();
        // Neither may run on a new session: the first half of the unit is gone with the old one.
        EXPECT_FALSE(db::execute(kInsert96, {QStringLiteral("B"), QStringLiteral("b")}));
        EXPECT_FALSE(db::execute(kInsert96, {QStringLiteral("C"), QStringLiteral("c")}));
        EXPECT_TRUE(sink.shown.isEmpty());
        committed = tx.commit();
    }
    EXPECT_FALSE(committed);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::ConnectionLost));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(column(kCodes96).isEmpty());

    EXPECT_TRUE(db::execute(kInsert96, {QStringLiteral("D"), QStringLiteral("d")}));
    EXPECT_EQ(column(kCodes96), QStringList{QStringLiteral("D")});
    EXPECT_GE(count(QStringLiteral("C_ERROR")), 1);
}

TEST_F(DbFailures, LockWaitComesFromTheSettingsFile)
{
    TestHome home;
    ASSERT_TRUE(home.isValid());
    EXPECT_EQ(db::configFromSettings().lockWaitMs, 30000);
    for (const auto& [value, ms] : {std::pair{"5", 5000}, std::pair{"0", 30000}, std::pair{"x", 30000}}) {
        home.setIni(QStringLiteral("DATABASE/LOCKWAIT"), QString::fromLatin1(value));
        EXPECT_EQ(db::configFromSettings().lockWaitMs, ms) << value;
    }
}

TEST_F(DbFailures, StatementWaitingOnAnothersLockGivesUpAfterTheSetWaitAndWritesNothing)
{
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.lockWaitMs = 400;
    db::configure(cfg);
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('96', 'L', 'l', 1, 'Y')"));
    // Another terminal holds the row (PostgreSQL) or the database (SQLite) in an open transaction.
    OtherConnection other(QStringLiteral("lock_holder"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    ASSERT_TRUE(other.db().transaction());
    ASSERT_TRUE(other.exec(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'other' WHERE L_GRP_COD = '96' AND S_GRP_COD = 'L'")));
    QElapsedTimer waited;
    waited.start();
    bool committed = false;
    {
        DbTransaction tx;
        // SQLite refuses the unit's start; PostgreSQL its statement on the held row.
        if (tx.ok()) {
            EXPECT_TRUE(db::execute(kInsert96, {QStringLiteral("M"), QStringLiteral("m")}));
            // A save stops at its first failure and rolls back.
            if (db::execute(QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'ours' WHERE L_GRP_COD = '96' AND S_GRP_COD = 'L'")))
                committed = tx.commit();
        }
    }
    EXPECT_LT(waited.elapsed(), 20000);
    EXPECT_FALSE(committed);
    EXPECT_TRUE(other.db().rollback());
    ASSERT_GE(sink.shown.size(), 1);
    for (const ShownMessage& m : sink.shown)
        EXPECT_FALSE(holdsLatinWords(m.text)) << qPrintable(m.text);
    if (onPostgres()) {
        EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::LockWait));
    }
    EXPECT_EQ(column(kCodes96), QStringList{QStringLiteral("L")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '96'")).toString(), QStringLiteral("l"));
}

namespace {

bool greatestOf96(int* g)
{
    const std::optional<int> v = db::greatestCode(QStringLiteral("C_GONGTONG"), QStringLiteral("S_GRP_COD"),
                                                  QStringLiteral("L_GRP_COD = '96'"), {});
    *g = v.value_or(0);
    return v.has_value();
}

bool insert96(const QString& number)
{
    return db::execQuiet(kInsert96, {number, QStringLiteral("ours")}, nullptr);
}

}  // namespace

TEST_F(DbFailures, NumberingLosesRaceAfterRaceAndStillTakesANumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock keeps every other writer out of the numbering";
    // Seven other terminals, each taking the number this one chose just before it inserts.
    OtherConnection other(QStringLiteral("other_terminals"));
    ASSERT_TRUE(other.isOpen());
    int lost = 0;
    db::setNumberingRaceHook([&](const QString& number) {
        if (lost < 7 && other.exec(kInsert96, {number, QStringLiteral("other")}))
            ++lost;
    });
    QString number;
    {
        DbTransaction tx;
        EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99, greatestOf96, insert96, &number), NumberedInsert::Inserted);
        EXPECT_TRUE(tx.commit());
    }
    db::setNumberingRaceHook({});
    EXPECT_EQ(lost, 7);
    EXPECT_EQ(number, QStringLiteral("08"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(DbFailures, DuplicateThatNoFreshReadPassesIsReportedAtOnce)
{
    // A number the read does not count (a blank-padded code) is no race: no waiting it out.
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('96', '01', 'x', 1, 'Y')"));
    QElapsedTimer took;
    took.start();
    {
        DbTransaction tx;
        EXPECT_EQ(gfInsertNumbered(QStringLiteral("t : n"), 2, 99, [](int* g) { *g = 0; return true; }, insert96),
                  NumberedInsert::Failed);
    }
    EXPECT_LT(took.elapsed(), 5000);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    EXPECT_EQ(terminated, 0);
}

// ---------------------------------------------------------------------------------------------
// A NUL in a text: refused before the driver on both engines, and its error row still written.

TEST_F(DbFailures, TextWithANulIsRefusedBeforeTheDriverAndItsRowIsWritten)
{
    const QString pasted = QStringLiteral("김") + QChar(0) + QStringLiteral("철수");
    EXPECT_FALSE(db::execute(kInsert96, {QStringLiteral("N"), pasted}));
    EXPECT_FALSE(db::select(QStringLiteral("SELECT COUNT(*) FROM C_GONGTONG WHERE GRP_NAM = ?"), {pasted}));
    ASSERT_EQ(sink.shown.size(), 2);
    for (const ShownMessage& m : sink.shown)
        EXPECT_EQ(m.text, gfDbFailureText(DbFailure::RefusedCharacter));
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(column(kCodes96).isEmpty());
    const QString other = scalar(QStringLiteral("SELECT ERROTHER FROM C_ERROR WHERE ERRPROG = 'basDatabase : gfbSqlExecuteDB'")).toString();
    EXPECT_TRUE(other.contains(QStringLiteral("김") + QChar(0xFFFD) + QStringLiteral("철수"))) << qPrintable(other);
}

TEST_F(DbFailures, ErrorJournalWritesARowWithANulAndKeepsNothingBehindIt)
{
    TestHome home;
    db::keepUnwrittenErrorRows(true, home.filePath(QStringLiteral("ErrorJournal")));
    const QString message = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    EXPECT_TRUE(db::writeErrorRow(QStringLiteral("1"), QStringLiteral("t : nul"), message, message));
    EXPECT_TRUE(db::writeErrorRow(QStringLiteral("2"), QStringLiteral("t : next"), QStringLiteral("next"), {}));
    const bool leftKept = !db::writeKeptErrorRows();
    db::keepUnwrittenErrorRows(false);
    EXPECT_FALSE(leftKept);
    EXPECT_EQ(column(QStringLiteral("SELECT ERRMSG FROM C_ERROR ORDER BY ERRNO")),
              (QStringList{QStringLiteral("a") + QChar(0xFFFD) + QStringLiteral("b"), QStringLiteral("next")}));
}

TEST(RefusedCharacters, SaveCheckNamesTheFieldHoldingANul)
{
    const std::optional<QString> m = cp949Overflow({QStringLiteral("고객명"), QStringLiteral("김") + QChar(0), 20});
    ASSERT_TRUE(m.has_value());
    EXPECT_TRUE(m->startsWith(QStringLiteral("고객명에 저장할 수 없는 보이지 않는 문자"))) << qPrintable(*m);
    EXPECT_FALSE(m->contains(QChar(0)));
}

// ---------------------------------------------------------------------------------------------
// A database out of reach at the start: the program's own words; the driver's in the error row.

TEST_F(DbFailures, FailedStartShowsTheProgramsWordsAndKeepsTheDriversInTheJournal)
{
    TestHome home;
    const QString journal = home.filePath(QStringLiteral("ErrorJournal"));
    db::keepUnwrittenErrorRows(true, journal);  // the terminal's rule
    db::ConnectionConfig cfg = db::currentConfig();
    if (onPostgres())
        cfg.port = 1;  // nothing listens there: refused at once
    else
        cfg.mainDb = dir->path();  // a folder, not a database file
    db::configure(cfg);
    InstanceLock lock(home.filePath(QStringLiteral("start.lock")),
                      QStringLiteral("quelmo-start-test-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(gfbStartChecks(QStringLiteral("01,admin,관리자,S"), lock, true));
    db::keepUnwrittenErrorRows(false);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_FALSE(holdsLatinWords(sink.shown[0].text)) << qPrintable(sink.shown[0].text);
    QFile kept(journal);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QString row = QString::fromUtf8(kept.readAll());
    EXPECT_TRUE(row.contains(QStringLiteral("basCommon : Main")) && holdsLatinWords(row)) << qPrintable(row);
}
