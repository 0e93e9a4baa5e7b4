/*
 * Drives the receivable list against a real test database and checks both what it returns and what
 * it leaves stored. Sales, receivable lines and collections are inserted as plain SQL rows, then
 * the list is queried; that query first settles, marking lines whose finished collections equal
 * the receivable, and then reads what is still open. Because reading also writes, the cases look
 * at the stored lines after listing. The later cases cover a refused update, two connections
 * settling together, agreement with the sale lookup and the day closing, and the schema upgrade
 * that restores negated amounts.
 */
#include "receivablelist.h"
#include "terminalfixture.h"
#include "dayclosing.h"
#include "otherconnection.h"
#include "salelookup.h"
#include "schemainstaller.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Receivable lines of shop 01 (and one of shop 02), each on its own sale, with the collections
// the case gives them.
class ReceivableListTest : public TerminalTest {
protected:
    // The member `logic` is constructed from session.store together with the fixture, before this
    // runs, so the shop code is filled in after the list object already exists.
    void SetUp() override
    {
        TerminalTest::SetUp();
        session.store.storeCd = QStringLiteral("01");
        // Schools 001 and 002 are the known ones; a case that needs a sale with an unknown school
        // uses 009.
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, USEYN) VALUES ('01', '001', '한빛중', 'Y'),"
                            " ('01', '002', '새솔고', 'Y')"));
    }
    // A completed sale whose payment line 2 is a receivable of `amount`.
    void addReceivable(const QString& ordSeq, qint64 amount, const QString& name = QStringLiteral("김하늘"),
                       const QString& tel = QStringLiteral("010-1234-5678"), const QString& school = QStringLiteral("001"),
                       const QString& store = QStringLiteral("01"), const QString& ordDt = QStringLiteral("20261210"),
                       const QString& finished = QStringLiteral("N"))
    {
        // The bill number is built from shop and sequence: shop 01 with sequence 001 gives
        // 601A0001, whose last four characters are the serial 0001 that the listing shows.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO, CUSTNAME, CUSTTEL)"
                            " VALUES ('01', ?, ?, ?, ?, '완료', ?, ?, ?)"),
             {store, ordDt, ordSeq, school, QStringLiteral("6%1A0%2").arg(store, ordSeq), name, tel});
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                            " VALUES ('01', ?, ?, ?, 2, '미수금', ?, ?, ?)"),
             {store, ordDt, ordSeq, amount, amount, finished});
    }
    void addCollection(const QString& ordSeq, int creditSeq, qint64 amount, const QString& finished,
                       const QString& store = QStringLiteral("01"), const QString& ordDt = QStringLiteral("20261210"))
    {
        // The approval time is fixed at 10:00 on 11 December 2026, a day after the default sale
        // date, so sale day and collection day can be told apart.
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN,"
                            " APPDTTM) VALUES ('01', ?, ?, ?, 2, ?, '현금', ?, ?, ?, '261211100000')"),
             {store, ordDt, ordSeq, creditSeq, amount, amount, finished});
    }
    // Runs the query, and with it the settlement, so calling this can change S_ADJUST. Rows come
    // back as text in the order the list gives them.
    QStringList listed(const ReceivableFilter& f = {})
    {
        const auto rows = logic.sSelectQuery(f);
        EXPECT_TRUE(rows.has_value());
        QStringList out;
        // A failed query has already failed the expectation above; the empty fallback keeps the
        // loop from reading an optional without a value. An unknown school leaves two blanks in a
        // row in the text.
        for (const ReceivableRow& r : rows.value_or(QList<ReceivableRow>()))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(r.shownDate(), r.ordSeq, r.schoolName, r.custName, r.billSerial()).arg(r.open);
        return out;
    }
    // Reads the stored lines of all shops, so a settlement that strays into another shop shows up.
    // COALESCE is needed because joining a NULL with || would make the whole text NULL.
    QStringList lines()
    {
        return column(QStringLiteral("SELECT STORECD || '/' || ORDSEQ || ':' || COALESCE(FINISHYN, '') || ':' || CAST(APPAMT AS VARCHAR(12))"
                                     " FROM S_ADJUST ORDER BY STORECD, ORDSEQ"));
    }

    ReceivableList logic{session.store};
};

TEST_F(ReceivableListTest, TheRefreshClosesWhatIsPaidInFullOnceAndListsTheRest)
{
    // Finished collections must equal the receivable exactly for the line to close: 10,000 +
    // 20,000 = 30,000 here. Sale 002 has 30,000 - 10,000 = 20,000 open, and 003 has 30,000 -
    // 40,000 = -10,000.
    addReceivable(QStringLiteral("001"), 30000);  // collected 10,000 + 20,000: closed
    addCollection(QStringLiteral("001"), 1, 10000, QStringLiteral("Y"));
    addCollection(QStringLiteral("001"), 2, 20000, QStringLiteral("Y"));
    addReceivable(QStringLiteral("002"), 30000);  // 10,000 collected, 20,000 deferred again
    addCollection(QStringLiteral("002"), 1, 10000, QStringLiteral("Y"));
    addCollection(QStringLiteral("002"), 2, 20000, QStringLiteral("N"));
    addReceivable(QStringLiteral("003"), 30000);  // over-collected: stays open, listed below zero
    addCollection(QStringLiteral("003"), 1, 40000, QStringLiteral("Y"));
    addReceivable(QStringLiteral("004"), 30000, {}, {}, QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("20261210"),
                  QStringLiteral("Y"));  // finished before: never turned again
    // The later date also tests the ordering: this sale was added after the others but has to be
    // listed first.
    addReceivable(QStringLiteral("005"), 30000, QStringLiteral("박바다"), QStringLiteral("02-555-1234"), QStringLiteral("009"),
                  QStringLiteral("01"), QStringLiteral("20261212"));  // a school not in the table
    // Date and sequence repeat those of shop 01's first sale, so the shop code alone keeps the two
    // and their collections apart.
    addReceivable(QStringLiteral("001"), 30000, QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"), QStringLiteral("001"),
                  QStringLiteral("02"));  // another shop's, paid in full: not this shop's to close
    addCollection(QStringLiteral("001"), 1, 30000, QStringLiteral("Y"), QStringLiteral("02"));

    // Newest date first, then by sequence within a date. Sales 001 and 004 are absent because they
    // are finished.
    const QStringList expected{QStringLiteral("2026-12-12 005  박바다 0005 30000"), QStringLiteral("2026-12-10 002 한빛중 김하늘 0002 20000"),
                               QStringLiteral("2026-12-10 003 한빛중 김하늘 0003 -10000")};
    // The second pass shows that a refresh can be repeated: 001 is finished by then, and its
    // amount must stay 30000 instead of being altered again.
    for (int refresh = 0; refresh < 2; ++refresh) {
        SCOPED_TRACE(refresh);
        EXPECT_EQ(listed(), expected);
        EXPECT_EQ(lines(), (QStringList{QStringLiteral("01/001:Y:30000"), QStringLiteral("01/002:N:30000"), QStringLiteral("01/003:N:30000"),
                                        QStringLiteral("01/004:Y:30000"), QStringLiteral("01/005:N:30000"),
                                        QStringLiteral("02/001:N:30000")}));
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ReceivableListTest, FiltersAreValuesAndTelephonesCompareAsDigits)
{
    // The first two numbers hold the same digits, once with dashes and once without. The second
    // name contains both LIKE wildcards: taken as a pattern, "%" would match all three customers,
    // not just 002. The apostrophe in the third would end an SQL literal if it were pasted into
    // the statement.
    addReceivable(QStringLiteral("001"), 10000, QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    addReceivable(QStringLiteral("002"), 20000, QStringLiteral("이%_준"), QStringLiteral("01012345678"), QStringLiteral("002"));
    addReceivable(QStringLiteral("003"), 30000, QStringLiteral("O'Neil"), QStringLiteral("02 987 6543"));
    // The filter's values are school, name and telephone, in that order. An empty value or the
    // school "*" narrows nothing, but a telephone without any digit must match nothing instead of
    // counting as empty. Typed "1234-56" becomes 123456, which is found inside 01012345678.
    struct Case {
        const char* name;
        ReceivableFilter filter;
        QStringList seqs;
    } cases[] = {
        {"nothing narrows", {}, {"001", "002", "003"}},
        {"every school", {QStringLiteral("*"), {}, {}}, {"001", "002", "003"}},
        {"one school", {QStringLiteral("002"), {}, {}}, {"002"}},
        {"digits of a telephone stored with or without dashes", {{}, {}, QStringLiteral("1234")}, {"001", "002"}},
        {"a telephone typed with dashes", {{}, {}, QStringLiteral("1234-56")}, {"001", "002"}},
        {"blanks in the stored number", {{}, {}, QStringLiteral("9876543")}, {"003"}},
        {"a percent sign is a character", {{}, QStringLiteral("%"), {}}, {"002"}},
        {"so is an underscore", {{}, QStringLiteral("_"), {}}, {"002"}},
        {"an apostrophe", {{}, QStringLiteral("O'N"), {}}, {"003"}},
        {"a name in any letter case", {{}, QStringLiteral("o'neIL"), {}}, {"003"}},
        {"a telephone of letters finds nothing", {{}, {}, QStringLiteral("abc")}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = logic.sSelectQuery(c.filter);
        ASSERT_TRUE(rows);
        QStringList seqs;
        for (const ReceivableRow& r : *rows) seqs << r.ordSeq;
        // Sorted because these cases are about which sales match, not about their order.
        seqs.sort();
        EXPECT_EQ(seqs, c.seqs);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ReceivableListTest, AFailedSettlementIsReportedOnceAndReadsNothing)
{
    addReceivable(QStringLiteral("001"), 10000);
    // PostgreSQL needs a function behind a trigger, while SQLite can raise the error in the
    // trigger body. Both refuse updates of S_ADJUST and still let the test insert rows.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_adjust() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'adjust locked'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_adjust BEFORE UPDATE ON S_ADJUST FOR EACH ROW EXECUTE FUNCTION refuse_adjust()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refuse_adjust BEFORE UPDATE ON S_ADJUST BEGIN SELECT RAISE(ABORT, 'adjust locked'); END"));
    }
    // The receivable has to be paid in full, 10,000 of 10,000: the trigger fires per updated row,
    // so with nothing to close the settlement would succeed.
    addCollection(QStringLiteral("001"), 1, 10000, QStringLiteral("Y"));
    EXPECT_FALSE(logic.sSelectQuery({}).has_value());
    ASSERT_EQ(sink.shown.size(), 1);
    // The clerk sees the general failure text; the database's own message goes to C_ERROR.
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ERRMSG FROM C_ERROR")).toString().contains(QLatin1String("adjust locked")));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("01/001:N:10000")});
}

// Two terminals refresh the list at once: the one that waits for the other's settlement finds the
// line finished and closes nothing.
TEST_F(ReceivableListTest, TwoTerminalsSettlingAtOnceCloseTheLineOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addReceivable(QStringLiteral("001"), 30000);
    addCollection(QStringLiteral("001"), 1, 30000, QStringLiteral("Y"));

    const QSqlDatabase mine = db::mainDb();
    std::atomic<bool> holding{false};
    std::atomic<bool> failed{false};
    // The second connection is opened inside the thread because a Qt SQL connection may be used
    // only by the thread that created it. The inner block ends the query before its connection.
    std::thread other([&] {
        {
            OtherConnection other(QStringLiteral("other_terminal"), mine);
            QSqlQuery q(other.db());
            // A failure is noted without leaving early, so `holding` is still set and the main
            // thread's wait loop can end.
            failed = !other.isOpen() || !q.exec(QStringLiteral("BEGIN"))
                     || !q.exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'Y' WHERE COMPANY = '01'"
                                               " AND STORECD = '01' AND COALESCE(FINISHYN, '') <> 'Y'"));
            holding = true;
            // Keeps the row lock long enough for the main thread to reach its own update and wait
            // there.
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            failed = failed || !q.exec(QStringLiteral("COMMIT"));
        }
    });
    while (!holding)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::optional<long> closed = logic.settle();  // waits on the other terminal's row lock
    // Joined before any ASSERT, since an ASSERT returns from the test and destroying a thread that
    // is still joinable terminates the program.
    other.join();
    ASSERT_FALSE(failed);
    // Zero lines closed is a success and differs from an empty optional; a 1 would mean both
    // terminals claimed the same line.
    EXPECT_EQ(closed, std::optional<long>(0));
    EXPECT_EQ(lines(), QStringList{QStringLiteral("01/001:Y:30000")});
}

// A sale of 100,000 paid 11,000 in cash and 89,000 as a receivable on the 10th, the receivable
// collected in cash on the 11th, then closed by the list's refresh or by its collection's
// completion: either way the same stored line, and every reader sees the same figures.
TEST_F(ReceivableListTest, AReceivableReadsTheSameWhicheverWayItWasClosed)
{
    // Both ways of closing run over identical rows, so any difference in the figures below comes
    // from the closing itself. The refresh must report 1, as the cash line is finished beforehand.
    const struct {
        const char* name;
        std::function<void()> close;
    } closings[] = {
        {"closed by the list's refresh", [&] { ASSERT_EQ(logic.settle(), std::optional<long>(1)); }},
        {"closed by its collection's completion",
         [&] { exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'Y' WHERE PAYNAME = '미수금'")); }},
    };
    gsCompany = QStringLiteral("01");
    for (const auto& c : closings) {
        SCOPED_TRACE(c.name);
        // Clears the previous round, whose receivable is already closed and whose keys would be
        // inserted again.
        for (const char* table : {"S_ORDERHEAD", "S_ADJUST", "S_CREDIT"}) exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO, CUSTNAME, CUSTTEL,"
                            " G2BAMT, RECVAMT, POSGB, HANDDT, REGDT, REGTM)"
                            " VALUES ('01', '01', '20261210', '001', '001', '완료', '261210001', '김하늘', '010-1234-5678',"
                            " 0, 100000, 'POS', '20261210', '20261210', '10:00')"));
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN, APPDTTM)"
                            " VALUES ('01', '01', '20261210', '001', 1, '현금', 11000, 11000, 'Y', '261210100000'),"
                            " ('01', '01', '20261210', '001', 2, '미수금', 89000, 89000, 'N', '261210100100')"));
        addCollection(QStringLiteral("001"), 1, 89000, QStringLiteral("Y"));
        c.close();

        EXPECT_EQ(lines(), (QStringList{QStringLiteral("01/001:Y:11000"), QStringLiteral("01/001:Y:89000")}));
        EXPECT_TRUE(listed().isEmpty());
        // The lookup: the sale's receivable, and the collection that took it back.
        const auto rows = SaleLookup(session.store).list({});
        ASSERT_TRUE(rows);
        QStringList misu;
        // The collection is a row of its own with the receivable negated. Over both rows cash adds
        // up to 11,000 + 89,000 = 100,000 and the receivable to 89,000 - 89,000 = 0.
        for (const SaleListRow& r : *rows) misu << QStringLiteral("%1 %2 %3").arg(r.appDt).arg(r.cashAmt).arg(r.misu);
        EXPECT_EQ(misu, (QStringList{QStringLiteral("26-12-11 89000 -89000"), QStringLiteral("26-12-10 11000 89000")}));
        // The day closing, on the back office's daily summary: the collected receivable leaves its
        // sale day and counts as cash on the day it came in.
        const DayClosing closing(session.store);
        const auto saleDay = closing.computedSheet(QDate(2026, 12, 10));
        const auto collectionDay = closing.computedSheet(QDate(2026, 12, 11));
        ASSERT_TRUE(saleDay && collectionDay);
        // The two days' totals, 11,000 and 89,000, make up the sale of 100,000 once; leaving the
        // receivable on the sale day as well would count 89,000 twice.
        EXPECT_EQ(QList<qint64>({saleDay->cashAmt, saleDay->credAmt, saleDay->totAmt}), QList<qint64>({11000, 0, 11000}));
        EXPECT_EQ(QList<qint64>({collectionDay->cashAmt, collectionDay->credAmt, collectionDay->totAmt}),
                  QList<qint64>({89000, 0, 89000}));
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Lines the refresh turned before are brought back by the upgrade: a closed receivable, and the
// cancel line a refund wrote for one; kept lines and other payments stay as they are.
TEST_F(ReceivableListTest, TheUpgradeTurnsBackTheReceivablesTheRefreshNegated)
{
    // Sale 001 carries the negated sign and 002 the right one, so the upgrade has to tell them
    // apart by sign instead of flipping every finished receivable.
    addReceivable(QStringLiteral("001"), -30000, {}, {}, QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("20261210"),
                  QStringLiteral("Y"));
    addReceivable(QStringLiteral("002"), 30000, {}, {}, QStringLiteral("001"), QStringLiteral("01"), QStringLiteral("20261210"),
                  QStringLiteral("Y"));
    // Cancel lines run the other way: a right one is negative. The 30000 of sale 001 must become
    // -30000, while the -30000 of 002 and the cash cancel of -5000 stay.
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN) VALUES"
                        " ('01', '01', '20261210', '001', 3, '미수금취소', 30000, 30000, 'Y'),"
                        " ('01', '01', '20261210', '002', 3, '미수금취소', 30000, -30000, 'Y'),"
                        " ('01', '01', '20261210', '002', 4, '현금취소', 5000, -5000, 'Y')"));
    // The table of deleted lines needs the same correction: -7000 becomes 7000.
    exec(QStringLiteral("INSERT INTO S_ADJUST_DEL_BACK (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                        " VALUES ('01', '01', '20261201', '001', 1, '미수금', 7000, -7000, 'Y')"));
    QList<schema::Migration> steps;
    QString error;
    ASSERT_TRUE(schema::migrations(schema::Database::Main, onPostgres(), &steps, &error)) << qPrintable(error);
    // The database as it stood before the step that turns them back, and every step after it.
    constexpr int kTurnBackStep = 34;
    // Setting the version to 33 makes step 34 run over the rows just inserted. Later steps run
    // again too, so they have to bear being applied to a schema that already has them.
    exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = ?"), {kTurnBackStep - 1});
    ASSERT_TRUE(schema::applyMigrations(db::mainDb(), steps, &error)) << qPrintable(error);

    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || '/' || PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) FROM S_ADJUST"
                                    " ORDER BY ORDSEQ, PAYSEQ")),
              (QStringList{QStringLiteral("001/미수금:30000"), QStringLiteral("001/미수금취소:-30000"), QStringLiteral("002/미수금:30000"),
                           QStringLiteral("002/미수금취소:-30000"), QStringLiteral("002/현금취소:-5000")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT APPAMT FROM S_ADJUST_DEL_BACK")).toLongLong(), 7000);
}

}  // namespace
