/*
 * Checks the list of held orders, its deletions and the notice of unfinished payments in
 * HeldOrders, the frmSaleWait box built on them, and how HeldOrderView presents an order head.
 * Most tests insert rows into S_ORDERHEAD, its child tables and S_ADJUST, then ask HeldOrders for
 * what it lists or how a deletion ended. An order is identified by day and sequence within its
 * shop, while the hold number may repeat. The box reads the same rows and returns a pick to its
 * opener without writing it to the session.
 */
#include "terminalfixture.h"

#include "frmsalewait.h"
#include "heldorders.h"
#include "heldorderview.h"
#include "othertransaction.h"
#include "outcometext.h"
#include "spreadgrid.h"

#include <QLineEdit>
#include <QTest>

#include <functional>
#include <optional>

namespace {

// Supplies two schools, helpers that insert an order in pieces, and helpers that reduce results to
// sequences or row counts. School 999 has no row on purpose, as some tests need an order whose
// school is unknown.
class HeldOrdersTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME) VALUES ('01', '001', '한빛중'), ('01', '002', '새솔고')"));
    }
    // Inserts one order head. An empty hold number with an empty state stands for an order still
    // being entered. The registration time is fixed at 10:00, which the tests on displayed times
    // rely on.
    void addHead(const QString& seq, const QString& waitNo, const QString& state, const QString& name = QStringLiteral("김하늘"),
                 const QString& school = QStringLiteral("001"), const QString& ordDt = QStringLiteral("20261215"),
                 const QString& store = QStringLiteral("01"), const QString& tel = QStringLiteral("010-1234-5678"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, WAITNO, STATNM, REGTM)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, '10:00')"),
             {store, ordDt, seq, school, name, tel, waitNo, state});
    }
    // An order's rows in every child table.
    void addChildren(const QString& seq)
    {
        // One row goes into each of four child tables, so an order with its head counts 5 in
        // rowsOf(). The day and shop are fixed, and the head must be added with the defaults of
        // addHead() to match.
        const SqlParams k{seq};
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, PKEY) VALUES ('01', '01', '20261215', ?, 1, '1K')"), k);
        exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ) VALUES ('01', '01', '20261215', ?, '1K', 1)"), k);
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ) VALUES ('01', '01', '20261215', ?, '1K', 1)"), k);
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ) VALUES ('01', '01', '20261215', ?, 1, 1)"), k);
    }
    // Returns the listed sequences for business day 20261215. A failed read is recorded with
    // ADD_FAILURE because gtest's ASSERT macros cannot be used in a function that returns a value.
    QStringList listed(const HeldOrderFilter& f)
    {
        QStringList out;
        const auto rows = logic.sSelectQuery(QStringLiteral("20261215"), f);
        if (!rows) {
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const HeldOrderRow& r : *rows)
            out << r.ordSeq;
        return out;
    }
    // Counts by sequence alone, across days and shops, so a test that uses it must not reuse a
    // sequence. S_ADJUST is left out because payment lines outlive a deletion.
    qint64 rowsOf(const QString& seq)
    {
        qint64 n = 0;
        for (const char* t : {"S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY"})
            n += count(QLatin1String(t), QStringLiteral("ORDSEQ = ?"), {seq});
        return n;
    }

    // gtest constructs the fixture before it calls SetUp, so this is built from the session's
    // store before storeCd is assigned above.
    HeldOrders logic{session.store};
};

// Each filter is tried alone and then combined, against names that contain an apostrophe, a
// percent sign and an underscore. Those characters must be matched as text.
TEST_F(HeldOrdersTest, TheBusinessDaysHeldOrdersOfTheShopNarrowedByEveryFilterSetLiterally)
{
    // The apostrophe would end an SQL literal if the name were pasted into the statement.
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("O'Neil"));
    addHead(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("결재"), QStringLiteral("50%할인"), QStringLiteral("002"));
    addHead(QStringLiteral("003"), QStringLiteral("003"), QStringLiteral("판매"), QStringLiteral("a_b"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("01"), QStringLiteral("02-555-1234"));
    // As a LIKE wildcard, "_" would match any name of at least one character, this one included;
    // only the order named a_b may answer to it.
    addHead(QStringLiteral("004"), QStringLiteral("004"), QStringLiteral("판매"), QStringLiteral("axb"));
    // Never listed: being entered, completed, another day, another shop, a school without its row.
    addHead(QStringLiteral("005"), QString(), QStringLiteral(""));
    addHead(QStringLiteral("006"), QStringLiteral("005"), QStringLiteral("완료"));
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("001"),
            QStringLiteral("20261214"));
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("02"));
    // Held today in the right shop, yet left out because school 999 has no C_SCHOOL row.
    addHead(QStringLiteral("007"), QStringLiteral("006"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("999"));

    // The filter fields are, in order, school, part of the name, telephone and hold number. In the
    // last case orders 003 and 004 both pass school 001 and the letter "a", and the telephone then
    // leaves 004.
    const struct {
        const char* name;
        HeldOrderFilter filter;
        QStringList seqs;
    } cases[] = {
        {"none", {}, {"001", "002", "003", "004"}},
        {"blank school entry", {QStringLiteral("*")}, {"001", "002", "003", "004"}},
        {"school", {QStringLiteral("002")}, {"002"}},
        {"apostrophe", {{}, QStringLiteral("'")}, {"001"}},
        {"percent", {{}, QStringLiteral("%")}, {"002"}},
        {"underscore", {{}, QStringLiteral("_")}, {"003"}},
        {"telephone exactly, trimmed", {{}, {}, QStringLiteral(" 02-555-1234 ")}, {"003"}},
        {"part of a telephone", {{}, {}, QStringLiteral("555")}, {}},
        {"hold number", {{}, {}, {}, QStringLiteral("004 ")}, {"004"}},
        {"all together", {QStringLiteral("001"), QStringLiteral("a"), QStringLiteral("010-1234-5678")}, {"004"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filter), c.seqs) << c.name;
}

// Both orders share hold number 001, so a deletion that went by the hold number would take the
// wrong one as well. The key is the day and the sequence.
TEST_F(HeldOrdersTest, ADeletionTakesTheOneOrderOfItsKeyWholeAndWaitsForEveryPaymentToBeCancelled)
{
    // Two orders that drew the same hold number.
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    addHead(QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("결재"));
    addChildren(QStringLiteral("001"));
    addChildren(QStringLiteral("002"));
    // One line is cancelled and the other has NULL in CANCELGB, which counts as not cancelled. A
    // single such line is enough to refuse the deletion.
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, CANCELGB) VALUES"
                        " ('01', '01', '20261215', '002', 1, '현금', 'Y'), ('01', '01', '20261215', '002', 2, '카드', NULL)"));

    EXPECT_EQ(what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("002"))), QStringLiteral("refused 8057"));
    // A refusal removes nothing: the head and its four child rows are still there.
    EXPECT_EQ(rowsOf(QStringLiteral("002")), 5);

    exec(QStringLiteral("UPDATE S_ADJUST SET CANCELGB = 'Y'"));
    EXPECT_EQ(what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("002"))), QStringLiteral("done"));
    EXPECT_EQ(rowsOf(QStringLiteral("002")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("001")), 5);
    // The cancelled payment lines stay in S_ADJUST after their order is gone.
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
}

// A deletion meets a save that has changed the head and is replacing the lines. If it removed the
// lines before waiting for the save, the newly inserted one could escape it and be left without a
// head.
TEST_F(HeldOrdersTest, ADeletionThatMeetsASaveOfTheOrderWaitsForItAndTakesWhatItWrote)
{
    // SQLite admits one writer at a time, so the two transactions cannot interleave there and the
    // test is skipped.
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    addChildren(QStringLiteral("001"));
    // Another terminal saves the order as the sale screen does: the head, then its lines anew.
    OtherTransaction other([](const OtherTransaction::Run& run, QSqlQuery&) {
        const QVariantList key{QStringLiteral("20261215"), QStringLiteral("001")};
        // The head is updated first because PostgreSQL then holds its row lock until the
        // transaction ends, which is what the deletion has to wait for. The && chain stops at the
        // first statement that fails.
        run(QStringLiteral("UPDATE S_ORDERHEAD SET REGTM = '10:05' WHERE COMPANY = '01' AND STORECD = '01' AND ORDDT = ? AND ORDSEQ = ?"), key)
            && run(QStringLiteral("DELETE FROM S_ORDERDETAIL WHERE COMPANY = '01' AND STORECD = '01' AND ORDDT = ? AND ORDSEQ = ?"), key)
            && run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, PKEY) VALUES ('01', '01', ?, ?, 1, '2P')"), key);
    });
    const QString r = what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("001")));
    // Checked before the deletion's own result, so that a failure in the other transaction is not
    // mistaken for one in deleteOrder().
    ASSERT_EQ(other.finish(), QString());
    EXPECT_EQ(r, QStringLiteral("done"));
    EXPECT_EQ(rowsOf(QStringLiteral("001")), 0) << "no line of the save is left without its head";
}

// With S_DELIVERY renamed one of the deletes must fail, and whatever had been removed by then has
// to come back through the rollback.
TEST_F(HeldOrdersTest, AFailingDeletionLeavesTheOrderWhole)
{
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    addChildren(QStringLiteral("001"));
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    const QString r = what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("001")));
    // The name is restored before the checks, since rowsOf() reads S_DELIVERY too.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(r, QStringLiteral("failed"));
    EXPECT_EQ(rowsOf(QStringLiteral("001")), 5);
}

// Orders with money on them that never reached 완료 must stay visible on later days. The test
// follows two of them through the list, the notice, the deletion and the box until they are
// completed.
TEST_F(HeldOrdersTest, OrdersOfAnyDayThatHoldPaymentsButNeverCompletedAreListedAndToldOf)
{
    // Writes a payment line with the same figure in PAYAMT and APPAMT. A cancellation takes two
    // lines: the original marked Y and a negative 카드취소 line that offsets it.
    const auto pay = [this](const QString& ordDt, const QString& seq, int paySeq, const QString& name, qint64 amount,
                            const QString& cancelGb = {}) {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, CANCELGB)"
                            " VALUES ('01', '01', ?, ?, ?, ?, ?, ?, ?)"),
             {ordDt, seq, paySeq, name, amount, amount, cancelGb});
    };
    // Sets the amount the order has to bring in. It is an UPDATE, so the head must have been added
    // before.
    const auto due = [this](const QString& ordDt, const QString& seq, qint64 amount) {
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = ? WHERE ORDDT = ? AND ORDSEQ = ?"), {amount, ordDt, seq});
    };
    // Today's held order, and a checkout that lost its server two days ago: a card and a cash
    // line, a second card taken back, a receivable.
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    // School 999 has no row here either, but an order that holds payments is listed all the same,
    // unlike the plain held order of the filter test.
    addHead(QStringLiteral("009"), QString(), QStringLiteral(""), QStringLiteral("O'Neil 이"), QStringLiteral("999"), QStringLiteral("20261213"));
    due(QStringLiteral("20261213"), QStringLiteral("009"), 189000);
    pay(QStringLiteral("20261213"), QStringLiteral("009"), 1, QStringLiteral("카드"), 100000);
    pay(QStringLiteral("20261213"), QStringLiteral("009"), 2, QStringLiteral("카드"), 30000, QStringLiteral("Y"));
    pay(QStringLiteral("20261213"), QStringLiteral("009"), 3, QStringLiteral("카드취소"), -30000);
    pay(QStringLiteral("20261213"), QStringLiteral("009"), 4, QStringLiteral("현금"), 9000);
    pay(QStringLiteral("20261213"), QStringLiteral("009"), 5, QStringLiteral("미수금"), 10000);
    // Held at the checkout yesterday with a transfer: no longer a held order of the day, still paid.
    addHead(QStringLiteral("004"), QStringLiteral("002"), QStringLiteral("결재"), QStringLiteral("박"), QStringLiteral("001"),
            QStringLiteral("20261214"));
    due(QStringLiteral("20261214"), QStringLiteral("004"), 50000);
    pay(QStringLiteral("20261214"), QStringLiteral("004"), 1, QStringLiteral("계좌"), 20000);
    // Never listed: completed, every payment taken back, a receivable alone.
    addHead(QStringLiteral("002"), QStringLiteral("005"), QStringLiteral("완료"));
    pay(QStringLiteral("20261215"), QStringLiteral("002"), 1, QStringLiteral("카드"), 10000);
    addHead(QStringLiteral("003"), QString(), QStringLiteral(""));
    // The two lines add up to 10,000 - 10,000 = 0, so this order holds no payment.
    pay(QStringLiteral("20261215"), QStringLiteral("003"), 1, QStringLiteral("카드"), 10000, QStringLiteral("Y"));
    pay(QStringLiteral("20261215"), QStringLiteral("003"), 2, QStringLiteral("카드취소"), -10000);
    addHead(QStringLiteral("005"), QString(), QStringLiteral(""), QStringLiteral("최"), QStringLiteral("001"), QStringLiteral("20261210"));
    pay(QStringLiteral("20261210"), QStringLiteral("005"), 1, QStringLiteral("미수금"), 10000);

    const auto rows = logic.sSelectQuery(QStringLiteral("20261215"), {});
    ASSERT_TRUE(rows);
    QStringList seen;
    // Joined as day, sequence, state and time. An order of another day gets its month and day
    // before the time, and the empty state of 009 is shown as 결제미완료.
    for (const HeldOrderRow& r : *rows)
        seen << r.ordDt + QLatin1Char('/') + r.ordSeq + QLatin1Char('/') + HeldOrders::stateText(r) + QLatin1Char('/') + r.regTm;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("20261215/001/판매/10:00"), QStringLiteral("20261213/009/결제미완료/12/13 10:00"),
                                 QStringLiteral("20261214/004/결재/12/14 10:00")}));
    // The filters narrow them as they narrow the held orders.
    EXPECT_EQ(listed({{}, QStringLiteral("'Neil")}), QStringList{QStringLiteral("009")});
    // The last field is the hold number: order 004 was held under 002, so a match on the sequence
    // would not find it.
    EXPECT_EQ(listed({QStringLiteral("001"), {}, {}, QStringLiteral("002")}), QStringList{QStringLiteral("004")});

    // Today's held order 001 has no payment line and is therefore missing here, though the list
    // above contains it.
    const auto unfinished = logic.unfinishedPayments();
    ASSERT_TRUE(unfinished);
    ASSERT_EQ(unfinished->size(), 2);
    EXPECT_EQ(unfinished->at(0).ordSeq, QStringLiteral("009"));
    EXPECT_EQ(unfinished->at(0).paid, 109000);  // the card taken back nets out; the receivable is no payment
    // Paid is 100,000 + 30,000 - 30,000 + 9,000 = 109,000. The receivable of 10,000 is not counted
    // as paid but does reduce what is due: 189,000 - 119,000 = 70,000.
    EXPECT_EQ(unfinished->at(0).due, 189000 - 119000);
    EXPECT_EQ(unfinished->at(1).paid, 20000);
    EXPECT_EQ(unfinished->at(1).due, 30000);
    const std::optional<QString> notice = logic.unfinishedNotice();
    ASSERT_TRUE(notice);
    EXPECT_TRUE(notice->contains(QStringLiteral("주문 2026-12-13 009  고객 O'Neil 이  결제 109,000원  남은 금액 70,000원"))) << notice->toStdString();
    EXPECT_TRUE(notice->contains(QStringLiteral("주문 2026-12-14 004  고객 박  결제 20,000원  남은 금액 30,000원")));

    // Compared as an optional, so that a read which failed could not pass for an answer of false.
    EXPECT_EQ(logic.holdsPayments(QStringLiteral("20261213"), QStringLiteral("009")), std::optional<bool>(true));
    EXPECT_EQ(logic.holdsPayments(QStringLiteral("20261215"), QStringLiteral("003")), std::optional<bool>(false));
    // A paid order cannot be deleted from the box.
    EXPECT_EQ(what(logic.deleteOrder(QStringLiteral("20261213"), QStringLiteral("009"))), QStringLiteral("refused 8057"));

    // The box lists them with their state and tells the clerk as it opens.
    session.store.saleDate = QStringLiteral("2026-12-15");
    // Emptied so that the message counted below is the one the box shows while it is being
    // constructed.
    sink.clear();
    {
        frmSaleWait box(session);
        ASSERT_EQ(box.SP1->MaxRows(), 3);
        EXPECT_EQ(box.SP1->text(2, 6), QStringLiteral("결제미완료"));
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(sink.shown.at(0).text, *notice);
    }

    // Completed, it is gone from both; with none left there is nothing to tell.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료', BILLNO = 'B1' WHERE ORDSEQ IN ('009', '004')"));
    EXPECT_EQ(listed({}), QStringList{QStringLiteral("001")});
    EXPECT_FALSE(logic.unfinishedNotice());
}

// Two held orders with different telephones, so that filtering by one number visibly shortens the
// list from two rows to one.
TEST_F(HeldOrdersTest, TheBoxListsWithoutRowNumbersAndItsTelephoneFilterTypesAsTheCustomerWindows)
{
    session.store.saleDate = QStringLiteral("2026-12-15");
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김하늘"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("01"), QStringLiteral("02-1234-5678"));
    addHead(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("결재"));
    frmSaleWait box(session);
    ASSERT_EQ(box.SP1->MaxRows(), 2);
    // Column 0 is the row header; it must be both empty and of zero width.
    EXPECT_EQ(box.SP1->text(1, 0), QString());
    EXPECT_EQ(box.SP1->colWidth(0), 0);

    QLineEdit* tel = box.txtWait[1];
    // Digits alone are typed and the field places the hyphens. An area code of 02 has two digits,
    // so the groups are 2, 4 and 4.
    QTest::keyClicks(tel, QStringLiteral("0212345678"));
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));
    // One more digit and a Backspace must bring back the same grouping, which would fail if the
    // hyphens were not placed again after a removal.
    QTest::keyClicks(tel, QStringLiteral("9"));
    QTest::keyClick(tel, Qt::Key_Backspace);
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));
    // Enter still reads the list.
    QTest::keyClick(tel, Qt::Key_Return);
    ASSERT_EQ(box.SP1->MaxRows(), 1);
    EXPECT_EQ(box.SP1->text(1, 7), QStringLiteral("001"));
}

}  // namespace

namespace {

// The opener has to tell three exits apart: a chosen order, an emptied pick and no pick at all.
// Whichever it is, the session keeps the pick it had, and applying the result is left to the
// opener.
TEST_F(HeldOrdersTest, TheBoxGivesBackThePickOfTheWayItWasLeftAndLeavesTheSessionToItsOpener)
{
    session.store.saleDate = QStringLiteral("2026-12-15");
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    // Hold number 007 differs from sequence 002, so exchanged fields would show in the expected
    // text.
    addHead(QStringLiteral("002"), QStringLiteral("007"), QStringLiteral("판매"), QStringLiteral("박"));
    // Placeholder letters that no order contains; they must survive all three exits.
    session.pick = {QStringLiteral("w"), QStringLiteral("s"), QStringLiteral("d")};
    // "none" stands for an empty optional and "||" for a pick whose three fields are empty.
    const auto pickOf = [](const std::optional<HeldPick>& p) {
        return p ? p->waitNo + QLatin1Char('|') + p->ordSeq + QLatin1Char('|') + p->ordDt : QStringLiteral("none");
    };
    // Taking an order back returns the key of row 2, since setActiveCell() takes column 1 first
    // and then the row. X returns a pick of empty fields, and reject(), the way of Escape, returns
    // none.
    const struct {
        const char* way;
        std::function<void(frmSaleWait&)> leave;
        QString taken;
    } cases[] = {
        {"taken back", [](frmSaleWait& b) { b.SP1->setActiveCell(1, 2); QTest::mouseClick(b.cmdGoSale, Qt::LeftButton); }, QStringLiteral("007|002|20261215")},
        {"X", [](frmSaleWait& b) { QTest::mouseClick(b.lblFExit1, Qt::LeftButton); }, QStringLiteral("||")},
        {"Escape", [](frmSaleWait& b) { b.reject(); }, QStringLiteral("none")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.way);
        frmSaleWait box(session);
        ASSERT_EQ(box.SP1->MaxRows(), 2);
        c.leave(box);
        EXPECT_EQ(pickOf(box.taken()), c.taken);
        EXPECT_EQ(pickOf(session.pick), QStringLiteral("w|s|d"));
    }
}

// Needs neither database nor session: HeldOrderView works from the year it is given and the head's
// values, hence a plain TEST without the fixture.
TEST(HeldOrderShown, TheHeadOfAnOrderReadBackLightsItsLevelGradeAndTransferYear)
{
    const HeldOrderView view(QStringLiteral("2026"));
    // The grade is the given year less the order's year plus one: 2026 - 2024 + 1 = 3, with the
    // caption's brackets holding the last two digits. Levels 2, 1 and 3 light buttons 0, 4 and 5.
    // Without a level the button is -1 and the grade stays empty. An empty gender gives code 2,
    // and an empty transfer text still yields the transfer year, which 일반판매 does not.
    const struct {
        const char* schDiv;
        const char* schLev;
        const char* year;
        const char* transfer;
        QString shown;  // gender code | level button | grade caption | grade year | transfer year
    } cases[] = {
        {"[ 남 ]", "2", "2026", "동복 이체", QStringLiteral("1|0|1학년\n[26]|26|2026")},
        {"[ 여 ]", "1", "2024", "일반판매", QStringLiteral("2|4|3학년\n[24]|24|")},
        {"[ 여 ]", "3", "2021", "일반판매", QStringLiteral("2|5|6학년\n[21]|21|")},
        {"", "", "2019", "", QStringLiteral("2|-1|||2026")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        OrderHeadValues h;
        // The table holds plain char literals with Korean text, so they are converted explicitly
        // as UTF-8.
        h.schDiv = QString::fromUtf8(c.schDiv);
        h.schLev = QString::fromUtf8(c.schLev);
        h.year = QString::fromUtf8(c.year);
        h.g2bGubun = QString::fromUtf8(c.transfer);
        const HeldOrderShown s = view.shown(h);
        EXPECT_EQ(QStringList({s.schDiv, QString::number(s.levelButton), s.gradeCaption, s.gradeYear, s.transferYear}).join(QLatin1Char('|')), c.shown);
    }
}

}  // namespace
