/*
 * Checks checkLoadRun, checkRaceRun and looksForeign against database rows and terminal reports
 * written by hand. Two fixtures each build a clean state in reset(), part of it as SQL rows and
 * part as in-memory lists of what the terminals told. A table of cases then spoils one side or
 * both, runs the check through kinds() and looks for the expected kind name among those found. The
 * clean state must give no finding at all, and reset() has to run before each case so that no
 * damage carries over. The last test needs only strings and compares looksForeign with a fixed
 * answer for each.
 */
#include "dbtest.h"

#include "loadcheck.h"

#include <functional>

namespace {

// One completed sale as a terminal reported it and as the database holds it: a card and cash.
class LoadCheckTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base comes first because reset() already runs SQL.
        DbTest::SetUp();
        reset();
    }
    // Also called between the cases of a table, so it must restore both sides: the rows and the
    // reported list.
    void reset()
    {
        // A table name cannot be bound as a query parameter, so it is joined into the statement
        // text.
        for (const char* table : {"S_ADJUST", "S_ORDERDETAIL", "S_ORDERHEAD"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        reported.clear();
        storeOrder(QStringLiteral("001"), QStringLiteral("601A0001"), QStringLiteral("부하시험 1-1"));
        // The cash line has PAYAMT 178000 but APPAMT 177999, and the report says 177999. With the
        // card that makes 11001 + 177999 = 189000, the amount due, while PAYAMT would add up to
        // 189001. The clean test therefore also proves that this difference of 1 is not taken for
        // a changed payment or an overcharge.
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT) VALUES"
                            " ('01', '01', '20261215', '001', 1, '카드', 11001, '12345678', 11001),"
                            " ('01', '01', '20261215', '001', 2, '현금', 178000, '', 177999)"));
        reported << sale(1, QStringLiteral("001"), QStringLiteral("601A0001"));
    }
    // Stores a head and one detail line but no payment; a case that needs payment lines adds them
    // itself.
    void storeOrder(const QString& seq, const QString& billNo, const QString& memo)
    {
        // The status and the bill number both mark a completed sale: the cases below spoil one at
        // a time, and each alone must be found as stored but not completed.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, BILLNO, ORDMEMO, RECVAMT)"
                            " VALUES ('01', '01', '20261215', ?, '완료', ?, ?, 189000)"),
             {seq, billNo, memo});
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD, CNT, AMT)"
                            " VALUES ('01', '01', '20261215', ?, 1, 'NB01', 1, 189000)"),
             {seq});
    }
    // The report that agrees with storeOrder() for the same order, as long as n matches the last
    // number of the stored memo.
    static ReportedSale sale(int n, const QString& seq, const QString& billNo)
    {
        ReportedSale s;
        s.clerk = 1;
        s.n = n;
        s.storeCd = QStringLiteral("01");
        s.ordDt = QStringLiteral("20261215");
        s.ordSeq = seq;
        s.billNo = billNo;
        // The memo ties a report to its stored order. Sale 2 gives 부하시험 1-2, and a stored memo of
        // 부하시험 2-1 against a reported 부하시험 1-1 must be found as a changed order.
        s.memo = QStringLiteral("부하시험 1-%1").arg(n);
        s.due = 189000;
        s.lines = 1;
        s.complete = true;
        s.payments = {{QStringLiteral("카드"), 11001, QStringLiteral("12345678"), false},
                      {QStringLiteral("현금"), 177999, QString(), false}};
        return s;
    }
    // Returns only the names of the kinds found. EXPECT_TRUE does not stop the test, so a check
    // that fails still hands back whatever it had collected.
    QStringList kinds()
    {
        LoadFindings f;
        EXPECT_TRUE(checkLoadRun(QStringLiteral("01"), reported, &f));
        return f.byKind.keys();
    }

    QList<ReportedSale> reported;
};

TEST_F(LoadCheckTest, SalesStoredAsTheirTerminalsToldAreNoFinding)
{
    // The single sale is checked before the second is added, so a failure here points at the base
    // state and not at the shared approval number.
    EXPECT_EQ(kinds(), QStringList());
    // Two sales the card service happened to give one approval number.
    storeOrder(QStringLiteral("002"), QStringLiteral("601A0002"), QStringLiteral("부하시험 1-2"));
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT) VALUES"
                        " ('01', '01', '20261215', '002', 1, '카드', 11001, '12345678', 11001),"
                        " ('01', '01', '20261215', '002', 2, '현금', 177999, '', 177999)"));
    // Approval 12345678 is now stored on orders 001 and 002, and both receipts name it too.
    // Repetition alone must not count as charging twice; the case further down differs only in
    // what the second receipt says.
    reported << sale(2, QStringLiteral("002"), QStringLiteral("601A0002"));
    EXPECT_EQ(kinds(), QStringList());
}

TEST_F(LoadCheckTest, EachFaultIsFoundUnderItsKind)
{
    const struct {
        const char* kind;
        // The lambda captures the fixture and not its values, so it works on the state that
        // reset() has just rebuilt, though the table is filled once at the start.
        std::function<void()> fault;
    } cases[] = {
        {"lost: completed sale not in the database",
         [this] { exec(QStringLiteral("DELETE FROM S_ORDERHEAD")); }},
        {"lost: completed sale stored as not completed",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET BILLNO = ''")); }},
        {"lost: completed sale stored as not completed",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '판매'")); }},
        {"lost: payment lines differ from the receipt",
         [this] { exec(QStringLiteral("DELETE FROM S_ADJUST WHERE PAYSEQ = 2")); }},
        {"changed: bill number differs from the receipt",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET BILLNO = '601A0002'")); }},
        {"changed: order differs from what its terminal stored",
         [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET ORDMEMO = '부하시험 2-1'")); }},
        {"charged twice: payments above the amount due",
         [this] {
             // The third line brings the payments to 11001 + 177999 + 11001 = 200001, above the
             // 189000 due.
             exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT)"
                                   " VALUES ('01', '01', '20261215', '001', 3, '카드', 11001, '87654321', 11001)"));
         }},
        {"charged twice: one approval stored twice",
         [this] {
             storeOrder(QStringLiteral("002"), QStringLiteral("601A0002"), QStringLiteral("부하시험 1-2"));
             exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT)"
                                   " VALUES ('01', '01', '20261215', '002', 1, '카드', 11001, '12345678', 11001)"));
             ReportedSale other = sale(2, QStringLiteral("002"), QStringLiteral("601A0002"));
             // The receipt of order 002 names another approval than its stored line, so the second
             // 12345678 in the database is no longer backed by a terminal.
             other.payments[0].appNo = QStringLiteral("87654321");
             reported << other;
         }},
        {"order no terminal was given",
         [this] { storeOrder(QStringLiteral("003"), QString(), QString()); }},
        {"duplicated: one sale completed twice",
         [this] {
             storeOrder(QStringLiteral("004"), QStringLiteral("601A0004"), QStringLiteral("부하시험 1-1"));
             // Number 1 again gives the same memo as order 001, so one sale owns two orders. Its
             // terminal reports the second as not complete while the database holds it as
             // completed.
             ReportedSale again = sale(1, QStringLiteral("004"), QStringLiteral("601A0004"));
             again.complete = false;
             reported << again;
         }},
        {"bill number stored twice",
         [this] { storeOrder(QStringLiteral("005"), QStringLiteral("601A0001"), QString()); }},
        {"bill number told to two sales",
         [this] { reported << sale(2, QStringLiteral("006"), QStringLiteral("601A0001")); }},
        {"order number given to two sales",
         [this] { reported << sale(2, QStringLiteral("001"), QStringLiteral("601A0002")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset();
        c.fault();
        // Only the expected kind has to be present, since one fault may rightly raise others:
        // order 005, for one, repeats a bill number and is also an order that nobody reported. Two
        // entries share a kind name, so the trace alone does not tell them apart; the printed list
        // shows what was found instead.
        EXPECT_TRUE(kinds().contains(QString::fromUtf8(c.kind))) << qPrintable(kinds().join(QStringLiteral(" | ")));
    }
}

// The race's orders after a clean race: order 001 paid by card once, its receivable (line 2 of
// order 002, 20,000) collected once by card and cash, and the card line of order 003 refunded once;
// with the card calls the terminals counted for them.
class RaceCheckTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        reset();
    }
    void reset()
    {
        for (const char* table : {"S_ADJUST", "S_CREDIT"})
            exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        adjust(QStringLiteral("001"), 1, QStringLiteral("카드"), 20001, QStringLiteral("11110001"));
        adjust(QStringLiteral("002"), 1, QStringLiteral("현금"), 30000, QString());
        adjust(QStringLiteral("002"), 2, QStringLiteral("미수금"), 20000, QString());
        // 10003 by card and 9997 by cash make exactly the 20000 owed, so any further collection
        // goes beyond it.
        credit(2, 1, QStringLiteral("카드"), 10003, QStringLiteral("22220001"));
        credit(2, 2, QStringLiteral("현금"), 9997, QString());
        adjust(QStringLiteral("003"), 1, QStringLiteral("카드"), 20021, QStringLiteral("33330001"), QStringLiteral("Y"));
        adjust(QStringLiteral("003"), 2, QStringLiteral("카드취소"), -20021, QStringLiteral("33330002"), QString(), QStringLiteral("33330001"));
        items = {item(RaceItem::Kind::Held, QStringLiteral("001"), 0, 0), item(RaceItem::Kind::Receivable, QStringLiteral("002"), 2, 20000),
                 item(RaceItem::Kind::Refund, QStringLiteral("003"), 1, 0)};
        // Each card line stored above has one approved call with its approval number; the cash and
        // receivable lines have none.
        calls = {call(CardCall::Subject::Order, QStringLiteral("001"), false, QStringLiteral("11110001")),
                 call(CardCall::Subject::Receivable, QStringLiteral("002"), false, QStringLiteral("22220001")),
                 call(CardCall::Subject::Order, QStringLiteral("003"), false, QStringLiteral("33330001")),
                 call(CardCall::Subject::Refund, QStringLiteral("003"), true, QStringLiteral("33330002"), QStringLiteral("33330001"))};
        // A press the service refused changes nothing.
        CardCall refusedCall = call(CardCall::Subject::Order, QStringLiteral("001"), false, QString());
        // Left approved, this call would stand for a second charge on order 001 with no stored
        // line behind it.
        refusedCall.approved = false;
        calls << refusedCall;
    }
    void adjust(const QString& seq, int paySeq, const QString& name, qint64 amt, const QString& appNo, const QString& cancelGb = {},
                const QString& of = {})
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT, CANCELGB, APPSORNO)"
                            " VALUES ('01', '01', '20261215', ?, ?, ?, ?, ?, ?, ?, ?)"),
             {seq, paySeq, name, amt, appNo, amt, cancelGb, of});
    }
    // Collections go to order 002 only, and paySeq names the receivable line they pay off, which
    // is 2 here.
    void credit(int paySeq, int creditSeq, const QString& name, qint64 amt, const QString& appNo, const QString& cancelGb = {},
                const QString& of = {})
    {
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPNO, APPAMT,"
                            " CANCELGB, APPSORNO) VALUES ('01', '01', '20261215', '002', ?, ?, ?, ?, ?, ?, ?, ?)"),
             {paySeq, creditSeq, name, amt, appNo, amt, cancelGb, of});
    }
    static RaceItem item(RaceItem::Kind kind, const QString& seq, int paySeq, qint64 owed)
    {
        // The order number is given both as a number and as text, so "001" becomes 1 and "001".
        return {kind, seq.toInt(), QStringLiteral("01"), QStringLiteral("20261215"), seq, paySeq, owed};
    }
    static CardCall call(CardCall::Subject subject, const QString& seq, bool cancel, const QString& appNo, const QString& of = {})
    {
        CardCall c;
        c.subject = subject;
        c.key = QStringLiteral("01/20261215/") + seq;
        c.paySeq = subject == CardCall::Subject::Receivable ? 2 : 1;
        c.cancel = cancel;
        c.approved = true;
        c.appNo = appNo;
        c.cancelledAppNo = of;
        return c;
    }
    QStringList kinds()
    {
        LoadFindings f;
        EXPECT_TRUE(checkRaceRun(QStringLiteral("01"), items, calls, &f));
        return f.byKind.keys();
    }

    QList<RaceItem> items;
    QList<CardCall> calls;
};

TEST_F(RaceCheckTest, OneChargeOneCollectionOneCancelIsNoFinding)
{
    EXPECT_EQ(kinds(), QStringList());
}

TEST_F(RaceCheckTest, EachFaultOfTheRaceIsFoundUnderItsKind)
{
    const struct {
        const char* kind;
        // A fault may change the rows, the calls or both, depending on which side is meant to be
        // wrong. The collection of 1 that no call approved also lifts the total to 20001, one
        // above the amount owed.
        std::function<void()> fault;
    } cases[] = {
        {"charged twice: an order charged more than once",
         [this] {
             // Two terminals paid the held order, each with the same approval number.
             adjust(QStringLiteral("001"), 2, QStringLiteral("카드"), 20001, QStringLiteral("11110001"));
             // Two lines and two calls now all carry 11110001. Comparing sets of distinct approval
             // numbers would see nothing wrong, so the check has to count the charges on the
             // order.
             calls << call(CardCall::Subject::Order, QStringLiteral("001"), false, QStringLiteral("11110001"));
         }},
        {"lost: an approval the card service gave is on no line",
         [this] { calls << call(CardCall::Subject::Order, QStringLiteral("001"), false, QStringLiteral("11110002")); }},
        {"lost: an approval the card service gave is on no line",
         [this] { exec(QStringLiteral("DELETE FROM S_CREDIT WHERE CREDITSEQ = 1")); }},
        {"duplicated: a card line no call approved",
         [this] { credit(2, 3, QStringLiteral("카드"), 1, QStringLiteral("22220009")); }},
        {"charged twice: a receivable collected beyond its amount",
         [this] {
             // The total becomes 10003 + 9997 + 10004 = 30004 against 20000 owed. The call added
             // next backs the new line, which leaves the excess as the fault.
             credit(2, 3, QStringLiteral("카드"), 10004, QStringLiteral("22220002"));
             calls << call(CardCall::Subject::Receivable, QStringLiteral("002"), false, QStringLiteral("22220002"));
         }},
        {"cancelled twice: one approval cancelled twice at the card service",
         [this] { calls << call(CardCall::Subject::Refund, QStringLiteral("003"), true, QStringLiteral("33330003"), QStringLiteral("33330001")); }},
        {"cancelled twice: two cancel lines for one payment",
         [this] {
             // No call is added, so the card service cancelled once while the database holds two
             // cancel lines for 33330001.
             adjust(QStringLiteral("003"), 3, QStringLiteral("카드취소"), -20021, QStringLiteral("33330003"), QString(), QStringLiteral("33330001"));
         }},
        {"lost: a cancel the card service accepted is not stored",
         [this] { exec(QStringLiteral("DELETE FROM S_ADJUST WHERE PAYSEQ = 2 AND ORDSEQ = '003'")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        reset();
        c.fault();
        EXPECT_TRUE(kinds().contains(QString::fromUtf8(c.kind))) << qPrintable(kinds().join(QStringLiteral(" | ")));
    }
}

TEST_F(LoadCheckTest, TextsThatAreNotKoreanAreToldFromTheProgramsOwn)
{
    // Latin letters and digits within a Korean sentence, such as A1 or a masked card number, are
    // accepted, but a Korean label in front of English error words does not clear the text. Empty
    // text is not foreign.
    const struct {
        const char* text;
        bool foreign;
    } cases[] = {
        {"ERROR:  duplicate key value violates unique constraint \"s_orderhead_pkey\"", true},
        {"FATAL:  terminating connection due to administrator command (57P01)", true},
        {"서버와의 연결이 끊어졌습니다. 잠시 후 다시 시도하십시오.", false},
        {"승인번호 A1, 금액 12,000, 카드 123456******1234", false},
        {"주문번호: ERROR duplicate", true},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(looksForeign(QString::fromUtf8(c.text)), c.foreign) << c.text;
}

}  // namespace
