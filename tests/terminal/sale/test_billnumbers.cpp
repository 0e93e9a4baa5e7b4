/*
 * Checks how receipt numbers are drawn from the per-shop counter in C_BILLNO: the sequence itself,
 * the refusals, and two terminals drawing at once. A number such as 601A0001 is the year digit 6,
 * shop 01, series letter A and a four-digit sequence, and the counter row stores the last number
 * drawn. Most tests set a counter, call draw() and compare both the number and the rows left
 * behind. The race tests need PostgreSQL: one steps in between read and write through a hook, the
 * other starts this same executable as a second process and lines the two up over its standard
 * input and output.
 */
#include "terminalfixture.h"

#include "billnumbers.h"
#include "outcometext.h"
#include "testenv.h"
#include "otherconnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <string>

namespace {

class BillNumberTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        session.store.storeCd = QStringLiteral("01");
    }
    void TearDown() override
    {
        // The hooks capture locals of the test by reference, so they must be gone before another
        // test draws, even when an assertion ended the test early.
        setBillNoRaceHook({});
        TerminalTest::TearDown();
    }
    void setCounter(const QString& year, const QString& letter, const QString& seq, const QString& store = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_BILLNO (COMPANY, YYYY, STORECD, BILLSEQA, BILLSEQB) VALUES ('01', ?, ?, ?, ?)"),
             {year, store, letter, seq});
    }
    // Each row as year digit, shop, colon, letter and sequence, such as "601:A0001". The ordering
    // makes the list comparable as a whole.
    QStringList counters()
    {
        return column(QStringLiteral("SELECT YYYY || STORECD || ':' || BILLSEQA || BILLSEQB FROM C_BILLNO ORDER BY YYYY, STORECD"));
    }
    // The outcome of a draw, and the number after a colon when there is one.
    QString draw()
    {
        // The starting value shows whether a failed draw clears the caller's string: if it did
        // not, the result would end in ":untouched".
        QString no = QStringLiteral("untouched");
        const QString r = what(gfNewBillNo(session.store.storeCd, &no));
        return no.isEmpty() ? r : r + QLatin1Char(':') + no;
    }
};

TEST_F(BillNumberTest, EachDrawAdvancesTheShopsCounterOfTheYearDigit)
{
    struct Case {
        const char* name;
        QString letter, seq;  // the counter before; none when empty
        QString number;
        QString after;
    };
    // The sequence runs to 9999 and then moves to the next letter at 0001, so A9999 is followed by
    // B0001. A shop without a row starts at A0001.
    const QList<Case> cases = {
        {"first use", {}, {}, QStringLiteral("done:601A0001"), QStringLiteral("601:A0001")},
        {"within a series", QStringLiteral("A"), QStringLiteral("0001"), QStringLiteral("done:601A0002"), QStringLiteral("601:A0002")},
        {"four digits", QStringLiteral("C"), QStringLiteral("0999"), QStringLiteral("done:601C1000"), QStringLiteral("601:C1000")},
        {"series change", QStringLiteral("A"), QStringLiteral("9999"), QStringLiteral("done:601B0001"), QStringLiteral("601:B0001")},
        {"the last series", QStringLiteral("Y"), QStringLiteral("9999"), QStringLiteral("done:601Z0001"), QStringLiteral("601:Z0001")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM C_BILLNO"));
        // Another shop's and another year digit's counters are neither read nor moved.
        setCounter(QStringLiteral("5"), QStringLiteral("D"), QStringLiteral("0500"));
        setCounter(QStringLiteral("6"), QStringLiteral("E"), QStringLiteral("0700"), QStringLiteral("02"));
        // An empty letter means no row at all, which is the first-use case.
        if (!c.letter.isEmpty())
            setCounter(QStringLiteral("6"), c.letter, c.seq);
        EXPECT_EQ(draw(), c.number);
        EXPECT_EQ(counters(), (QStringList{QStringLiteral("501:D0500"), c.after, QStringLiteral("602:E0700")}));
    }
    // Drawn inside the caller's transaction, the number is the caller's to keep or give back.
    {
        // Goes on from the last case above, whose counter stands at Z0001. This draw is committed,
        // so Z0002 is used up.
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        EXPECT_EQ(draw(), QStringLiteral("done:601Z0002"));
        ASSERT_TRUE(tx.commit());
    }
    {
        // This transaction ends without a commit, so the counter falls back to Z0002 and the next
        // draw gives Z0003 again.
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        EXPECT_EQ(draw(), QStringLiteral("done:601Z0003"));
    }
    EXPECT_EQ(draw(), QStringLiteral("done:601Z0003"));
}

TEST_F(BillNumberTest, TheYearDigitIsTheWorkstationsAndARecurringDigitGoesOn)
{
    // The shop's business day is still New Year's Eve; the workstation is past midnight.
    session.store.saleDate = QStringLiteral("2026-12-31");
    // The digit comes from the workstation's clock, 2027, and not from the business day in 2026.
    // The draw therefore continues row 7 from C0500 to C0501 and leaves row 6 alone.
    terminalclock::set(QDateTime(QDate(2027, 1, 1), QTime(0, 10)));
    setCounter(QStringLiteral("6"), QStringLiteral("A"), QStringLiteral("0042"));
    setCounter(QStringLiteral("7"), QStringLiteral("C"), QStringLiteral("0500"));  // ten years before
    EXPECT_EQ(draw(), QStringLiteral("done:701C0501"));
    EXPECT_EQ(counters(), (QStringList{QStringLiteral("601:A0042"), QStringLiteral("701:C0501")}));
}

TEST_F(BillNumberTest, ADrawThatCannotBeMadeGivesNoNumberAndLeavesTheCounter)
{
    struct Case {
        const char* name;
        QString letter, seq, store;
        // Only the start is compared; each text begins with "refused: " because it comes from
        // what().
        QString shown;  // start of the message
    };
    const QList<Case> cases = {
        {"past Z9999", QStringLiteral("Z"), QStringLiteral("9999"), QStringLiteral("01"),
         QStringLiteral("refused: 이 매장의 영수증번호를 Z9999까지 모두 사용하여")},
        {"a sequence that is not a number", QStringLiteral("A"), QStringLiteral("12x4"), QStringLiteral("01"),
         QStringLiteral("refused: 영수증번호 카운터(A12x4)를 읽을 수 없어")},
        {"a series that is not a letter", QStringLiteral("1"), QStringLiteral("0001"), QStringLiteral("01"),
         QStringLiteral("refused: 영수증번호 카운터(10001)를 읽을 수 없어")},
        {"no shop opened", QStringLiteral("A"), QStringLiteral("0001"), QStringLiteral(" "),
         QStringLiteral("refused: 개점한 매장이 없어")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM C_BILLNO"));
        setCounter(QStringLiteral("6"), c.letter, c.seq);
        // The counter row is written for shop 01 in every case. Only the session's shop changes,
        // so the case without an opened shop also proves that the existing row is not touched.
        session.store.storeCd = c.store;
        const QString r = draw();
        EXPECT_TRUE(r.startsWith(c.shown)) << r.toStdString();
        // Any number drawn for this shop and year would begin with 601, so its absence shows that
        // none slipped into the result.
        EXPECT_FALSE(r.contains(QStringLiteral("601"))) << "a number was given";
        EXPECT_EQ(counters(), QStringList{QStringLiteral("601:") + c.letter + c.seq});
    }

    // A read the database refuses: reported once, no number, nothing written.
    session.store.storeCd = QStringLiteral("01");
    exec(QStringLiteral("DELETE FROM C_BILLNO"));
    setCounter(QStringLiteral("6"), QStringLiteral("A"), QStringLiteral("0007"));
    // With the table renamed away the read itself fails. It is renamed back before the checks,
    // because counters() reads the same table.
    exec(QStringLiteral("ALTER TABLE C_BILLNO RENAME TO C_BILLNO_AWAY"));
    const QString r = draw();
    exec(QStringLiteral("ALTER TABLE C_BILLNO_AWAY RENAME TO C_BILLNO"));
    EXPECT_EQ(r, QStringLiteral("failed"));
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(counters(), QStringList{QStringLiteral("601:A0007")});
}

// Runs `sql` on a connection of its own, as another terminal would, committed at once.
void otherTerminal(const QString& sql)
{
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    ASSERT_TRUE(other.exec(sql)) << qPrintable(other.lastError());
}

TEST_F(BillNumberTest, ANumberAnotherTerminalDrewBetweenTheReadAndTheWriteIsNotHandedOutAgain)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    // First use: the other terminal creates the row first; this one goes on from it.
    QStringList seen;
    // The hook is handed the counter as it was just read, before the write; both strings are empty
    // when there was no row. It interferes on the first attempt only, so the second attempt can
    // succeed.
    setBillNoRaceHook([&](const QString& letter, const QString& seq) {
        seen << letter + seq;
        if (seen.size() == 1)
            otherTerminal(QStringLiteral("INSERT INTO C_BILLNO (COMPANY, YYYY, STORECD, BILLSEQA, BILLSEQB) VALUES ('01', '6', '01', 'A', '0001')"));
    });
    EXPECT_EQ(draw(), QStringLiteral("done:601A0002"));
    // Two entries mean two attempts: the first found no row, the second read the other terminal's
    // A0001 and went on to A0002.
    EXPECT_EQ(seen, (QStringList{QString(), QStringLiteral("A0001")}));

    // At the end of a series: the other terminal took B0001, this one gets B0002.
    exec(QStringLiteral("UPDATE C_BILLNO SET BILLSEQB = '9999'"));
    // Without clearing, the list would already hold two entries and the size check in the new hook
    // would never be true.
    seen.clear();
    setBillNoRaceHook([&](const QString& letter, const QString& seq) {
        seen << letter + seq;
        if (seen.size() == 1)
            otherTerminal(QStringLiteral("UPDATE C_BILLNO SET BILLSEQA = 'B', BILLSEQB = '0001'"));
    });
    EXPECT_EQ(draw(), QStringLiteral("done:601B0002"));
    // The first attempt read A9999 and would have moved to B0001. That number was taken meanwhile,
    // so the second attempt read it and moved on to B0002.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("A9999"), QStringLiteral("B0001")}));
    EXPECT_EQ(counters(), QStringList{QStringLiteral("601:B0002")});
}

// The other terminal of the test below: a process of its own on the same databases, started by it.
const char* const kDrawerVariable = "QUELMO_BILL_DRAWER";

// Draws `n` numbers, each in a transaction of its own, so the other terminal can get in between
// any two. A number is added only after its commit. The first failure ends the run with a shorter
// list, which callers notice by its size.
QStringList drawMany(const QString& storeCd, int n)
{
    QStringList numbers;
    for (int i = 0; i < n; ++i) {
        DbTransaction tx;
        QString no;
        if (!tx.ok() || !gfNewBillNo(storeCd, &no).ok() || !tx.commit())
            return numbers;
        numbers << no;
    }
    return numbers;
}

// Disabled so that an ordinary run passes it by; the test below starts it by name in a second
// process. Run without the variable, the split gives one part and the size check stops it.
TEST(BillNumberDrawer, DISABLED_DrawsForTheTestThatStartedIt)
{
    // "<main database>,<audit database>,<count>"
    const QStringList args = qEnvironmentVariable(kDrawerVariable).split(QLatin1Char(','));
    ASSERT_EQ(args.size(), 3);
    // There is no fixture here, so the connection, company and clock are set by hand. The 2026
    // clock gives year digit 6, the same counter row the parent draws from.
    db::configure(testenv::pgConfig(args.at(0), args.at(1)));
    ASSERT_TRUE(gfbConnectDB());
    gsCompany = QStringLiteral("01");
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    // std::endl flushes, so the parent sees the word at once. Waiting for its answer keeps
    // start-up and connecting out of the race.
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);
    for (const QString& no : drawMany(QStringLiteral("01"), args.at(2).toInt())) std::cout << no.toStdString() << '\n';
    std::cout.flush();
    db::closeAll();
}

// The counter starts at A9900, which leaves 99 numbers in series A. The 400 draws of both sides
// thus cross into series B while they compete for the same row.
TEST_F(BillNumberTest, TwoTerminalsDrawingAtOnceNeverShareANumberAcrossASeriesChange)
{
    if (!onPostgres())
        GTEST_SKIP() << "one SQLite writer at a time rules the race out";
    constexpr int kEach = 200;
    setCounter(QStringLiteral("6"), QStringLiteral("A"), QStringLiteral("9900"));
    QProcess other;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Added to a copy of the current environment, so the child keeps all the settings it inherits
    // and learns which databases to join.
    env.insert(QLatin1String(kDrawerVariable),
               QStringLiteral("%1,%2,%3").arg(db::currentConfig().mainDb, db::currentConfig().auditDb).arg(kEach));
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=BillNumberDrawer.DISABLED_DrawsForTheTestThatStartedIt")});
    ASSERT_TRUE(other.waitForStarted());
    // Output can arrive in pieces and mixed with the test runner's own lines, so it is collected
    // until the word is complete. Each wait gives up after 60 seconds.
    QByteArray out;
    while (!out.contains("ready\n") && other.waitForReadyRead(60000)) out += other.readAllStandardOutput();
    ASSERT_TRUE(out.contains("ready\n")) << other.readAllStandardError().toStdString();
    // Both start drawing now.
    other.write("go\n");
    // QProcess buffers writes, and no event loop runs here while this side draws. Without this
    // wait the child might not get its signal until the parent had finished.
    ASSERT_TRUE(other.waitForBytesWritten());
    const QStringList mine = drawMany(session.store.storeCd, kEach);
    ASSERT_TRUE(other.waitForFinished(120000));
    out += other.readAllStandardOutput();
    ASSERT_EQ(other.exitCode(), 0) << out.toStdString() << other.readAllStandardError().toStdString();
    // The child's output also holds the test runner's messages; only lines starting with 601 are
    // numbers.
    QStringList theirs;
    for (const QByteArray& line : out.split('\n'))
        if (line.startsWith("601"))
            theirs << QString::fromLatin1(line);

    ASSERT_EQ(mine.size(), kEach);
    ASSERT_EQ(theirs.size(), kEach);
    // Each terminal's numbers rise, and together they are every number from A9901 on, once.
    EXPECT_TRUE(std::is_sorted(mine.begin(), mine.end()));
    // Comparing as text is enough, because the numbers have a fixed width and the series letters
    // rise with them.
    EXPECT_TRUE(std::is_sorted(theirs.begin(), theirs.end()));
    QStringList all = mine + theirs;
    std::sort(all.begin(), all.end());
    QStringList expected;
    for (int s = 9901; s <= 9999; ++s) expected << QStringLiteral("601A%1").arg(s);
    // The A numbers already have four digits, but B numbers need zero padding. The list is filled
    // up to 400: 99 from series A and 301 from B, ending at 601B0301.
    for (int s = 1; expected.size() < 2 * kEach; ++s) expected << QStringLiteral("601B%1").arg(s, 4, 10, QLatin1Char('0'));
    EXPECT_EQ(all, expected);
    // mid(3) drops the leading 601, so the counter is expected to stand at "601:B0301", the last
    // number drawn.
    EXPECT_EQ(counters(), QStringList{QStringLiteral("601:") + expected.last().mid(3)});
}

}  // namespace
