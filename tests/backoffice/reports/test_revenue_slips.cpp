/*
 * Runs Revenue::slipList on a few seeded orders and checks which slip lines come back, in what
 * order and with what amounts. SetUp writes the orders with their payments, collections and
 * returns; most tests then take the filter of march(), change it, pass it through run() and
 * compare the rows. A line is known by its bill number together with its kind, since one order can
 * give a sale line and also a collection or a return line.
 */
#include "revenue.h"
#include "revenuefixture.h"

namespace {

// March 2026 at shops 01 and 02:
// B0001 card and cash in one checkout with a school-paid part; B0002 a receivable collected by card
// in March and in cash in April; B0003 sold on the 10th and refunded on the 12th; B0004 of shop 02
// for a customer whose name holds an apostrophe and a percent sign; B0005 never completed.
class RevenueSlips : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        // A fatal assertion in the base SetUp ends just that function, so without this check the
        // inserts below would still run on a fixture that is not ready.
        if (HasFatalFailure())
            return;
        // The school-paid part comes on top of what the customer owes: the sale is listed as
        // 100000 + 10000 = 110000, while the payments of 80000 and 20000 cover the 100000 alone.
        Head a;
        a.g2bAmt = 10000;
        a.recvAmt = 100000;
        head(a);
        pay(a, 1, u("카드"), 80000, QStringLiteral("2603101015"), u("신한"));
        pay(a, 2, u("현금"), 20000, QStringLiteral("2603101015"), u("소득공제"));

        Head b;
        b.ordSeq = QStringLiteral("002");
        b.bill = QStringLiteral("B0002");
        b.ordDt = b.handDt = QStringLiteral("20260305");
        b.recvAmt = 30000;
        b.custName = u("김철수");
        head(b);
        pay(b, 1, u("미수금"), 30000, QStringLiteral("2603050900"));
        // Collections are listed on their own day, apart from the sale: these 10000 give a line in
        // March and the 20000 below one in April, while the sale of 5 March keeps its full
        // receivable of 30000.
        collect(b, 1, 1, u("카드"), 10000, QStringLiteral("2603201400"), u("국민"));
        collect(b, 1, 2, u("현금"), 20000, QStringLiteral("2604051100"));

        Head c;
        c.ordSeq = QStringLiteral("003");
        c.bill = QStringLiteral("B0003");
        c.recvAmt = 50000;
        c.cancelDt = QStringLiteral("2026-03-12 11:00:00");
        c.custName = u("이영희");
        head(c);
        pay(c, 1, u("카드"), 50000, QStringLiteral("2603101100"), u("신한"));
        // A refund is a payment row with a negative amount and its own time, so the 12th gets a
        // return line of -50000 and the sale of the 10th stays listed.
        pay(c, 2, u("카드취소"), -50000, QStringLiteral("2603121100"), u("신한"));
        returned(c, QStringLiteral("20260312"), QStringLiteral("001"), 1, QStringLiteral("NB01"), 1, 50000, u("불량"));

        Head d;
        d.store = QStringLiteral("02");
        d.school = QStringLiteral("002");
        // B0001 keeps the default date and sequence, which are the same as here, so the shop alone
        // tells the two order keys apart; a join without it would mix their payments.
        d.ordSeq = QStringLiteral("001");
        d.bill = QStringLiteral("B0004");
        d.recvAmt = 7000;
        d.custName = QStringLiteral("O'Neil 100%");
        head(d);
        pay(d, 1, u("계좌"), 7000, QStringLiteral("2603151000"));

        Head e;
        e.ordSeq = QStringLiteral("004");
        // Without a bill number and with this status the order must show in no list, although its
        // cash payment of 11 March lies inside the period.
        e.bill = QString();
        e.statNm = u("주문");
        e.recvAmt = 9000;
        head(e);
        pay(e, 1, u("현금"), 9000, QStringLiteral("2603111000"));
    }

    Revenue::SlipFilter march() const
    {
        Revenue::SlipFilter f;
        f.company = QStringLiteral("01");
        f.start = QDate(2026, 3, 1);
        f.end = QDate(2026, 3, 31);
        return f;
    }
    // EXPECT rather than ASSERT, because a function that returns a value can't hold a fatal
    // assertion; after a failure the caller still compares whatever rows are there.
    RecordSet run(const Revenue::SlipFilter& f)
    {
        RecordSet rs;
        EXPECT_TRUE(logic.slipList(f, &rs).ok());
        return rs;
    }
    // Keeps the row order, so comparing with an expected list checks the sorting as well as the
    // selection.
    static QStringList lines(const RecordSet& rs)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "BILLNO") + QLatin1Char('/') + rs.text(r, "SALEGB");
        return out;
    }
    // Gives the first matching row, or -1 when there is none; a caller must rule out -1 before it
    // reads cells.
    static int find(const RecordSet& rs, const QString& bill, const QString& kind)
    {
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.text(r, "BILLNO") == bill && rs.text(r, "SALEGB") == kind)
                return r;
        return -1;
    }

    // A change to March's filter and the lines it should leave.
    struct Case {
        const char* what;
        std::function<void(Revenue::SlipFilter&)> set;
        QStringList expected;
    };

    Revenue logic;
};

TEST_F(RevenueSlips, FiltersSelectTheLines)
{
    // Expected lines run by shop, then newest first: in shop 01 the 20th, the 12th, the 10th at
    // 11:00 and at 10:15, the 5th, and after them shop 02's 15th. The card filter keeps B0002's
    // collection but not its sale, which was booked as a receivable. As a wildcard, "%" would
    // match every name and "O_N" would match "O'N"; taken literally, they match B0004 and nothing.
    const QList<Case> cases = {
        {"all of March", [](auto&) {},
         {u("B0002/수금"), u("B0003/반품"), u("B0003/판매"), u("B0001/판매"), u("B0002/판매"), u("B0004/판매")}},
        {"shop 02", [](auto& f) { f.store = QStringLiteral("02"); }, {u("B0004/판매")}},
        {"brand 01", [](auto& f) { f.brand = QStringLiteral("01"); },
         {u("B0002/수금"), u("B0003/반품"), u("B0003/판매"), u("B0001/판매"), u("B0002/판매")}},
        {"school 002", [](auto& f) { f.school = QStringLiteral("002"); }, {u("B0004/판매")}},
        {"returns only", [](auto& f) { f.kind = Revenue::SaleKind::Returns; }, {u("B0003/반품")}},
        {"card lines and card collections", [](auto& f) { f.kind = Revenue::SaleKind::Card; },
         {u("B0002/수금"), u("B0003/반품"), u("B0003/판매"), u("B0001/판매")}},
        {"account lines", [](auto& f) { f.kind = Revenue::SaleKind::Account; }, {u("B0004/판매")}},
        {"name in any case, apostrophe and percent as typed", [](auto& f) { f.name = QStringLiteral("  'neil 100% "); }, {u("B0004/판매")}},
        {"a percent sign is no wildcard", [](auto& f) { f.name = QStringLiteral("%"); }, {u("B0004/판매")}},
        {"an underscore is no wildcard", [](auto& f) { f.name = QStringLiteral("O_N"); }, {}},
        {"Korean name part", [](auto& f) { f.name = u("철"); }, {u("B0002/수금"), u("B0002/판매")}},
        // The April collection falls outside the period even though its receivable's group has
        // one inside; a period of April shows that collection alone.
        {"April", [](auto& f) { f.start = QDate(2026, 4, 1); f.end = QDate(2026, 4, 30); }, {u("B0002/수금")}},
    };
    for (const Case& c : cases) {
        Revenue::SlipFilter f = march();
        c.set(f);
        EXPECT_EQ(lines(run(f)), c.expected) << c.what;
    }
}

// In each expected row the sale amount equals the sum of the five columns after it. B0001 has
// 10000 + 80000 + 20000 = 110000; the collection has 10000 by card against -10000 of receivable,
// hence a sale of 0.
TEST_F(RevenueSlips, AmountsOfEachKind)
{
    const RecordSet rs = run(march());
    struct Row {
        const char* bill;
        const char* kind;
        qint64 sale, g2b, card, cash, account, receivable;
        const char* mark;
        const char* memo;
        const char* time;
    };
    const QList<Row> expected = {
        {"B0001", "판매", 110000, 10000, 80000, 20000, 0, 0, "○", "", "26-03-10 (10:15)"},
        {"B0002", "판매", 30000, 0, 0, 0, 0, 30000, "", "", "26-03-05 (09:00)"},
        {"B0002", "수금", 0, 0, 10000, 0, 0, -10000, "", "", "26-03-20 (14:00)"},
        {"B0003", "반품", -50000, 0, -50000, 0, 0, 0, "", "불량", "26-03-12 (11:00)"},
        {"B0004", "판매", 7000, 0, 0, 0, 7000, 0, "―", "", "26-03-15 (10:00)"},
    };
    for (const Row& e : expected) {
        const int r = find(rs, QString::fromUtf8(e.bill), QString::fromUtf8(e.kind));
        // Must be fatal: with -1 the reads below would ask for a row that doesn't exist.
        ASSERT_GE(r, 0) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "SALEAMT"), e.sale) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "G2BAMT"), e.g2b) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "CARDAMT"), e.card) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "CASHAMT"), e.cash) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "ACCAMT"), e.account) << e.bill << e.kind;
        EXPECT_EQ(rs.number(r, "CREDAMT"), e.receivable) << e.bill << e.kind;
        EXPECT_EQ(rs.text(r, "PAYSIMBLE"), QString::fromUtf8(e.mark)) << e.bill << e.kind;
        EXPECT_EQ(rs.text(r, "RETMEMO"), QString::fromUtf8(e.memo)) << e.bill << e.kind;
        EXPECT_EQ(rs.text(r, "SALETIME"), QString::fromUtf8(e.time)) << e.bill << e.kind;
    }
    // Needs no check for -1, since the loop above has already asserted that this row exists.
    const int a = find(rs, QStringLiteral("B0001"), u("판매"));
    EXPECT_EQ(rs.text(a, "STORECD") + rs.text(a, "ORDDT") + rs.text(a, "ORDSEQ"), QStringLiteral("0120260310001"));
    EXPECT_EQ(rs.text(a, "GENDER").trimmed(), u("남"));
    EXPECT_EQ(rs.text(a, "SCHOOLNAME"), u("한빛중"));
}

// A card voided at the checkout before the rest was paid in cash stays with the sale, netting its
// card; only a refund, stored after the sale's last payment, forms a return, on its own day.
TEST_F(RevenueSlips, ACardVoidedAtTheCheckoutStaysWithTheSale)
{
    // Both orders have the same checkout; order 6 adds a cancel date and a cash refund six days
    // later, so any difference between their lines comes from the refund.
    for (const int n : {5, 6}) {
        Head h;
        h.ordSeq = QStringLiteral("00%1").arg(n);
        h.bill = QStringLiteral("B000%1").arg(n);
        h.ordDt = h.handDt = QStringLiteral("20260314");
        h.custName = u("박지성");
        h.recvAmt = 69000;
        if (n == 6)
            h.cancelDt = QStringLiteral("2026-03-20 09:00:00");
        head(h);
        pay(h, 1, u("카드"), 10000, QStringLiteral("2603140930"), u("신한"));
        pay(h, 2, u("카드취소"), -10000, QStringLiteral("2603140931"), u("신한"));
        pay(h, 3, u("현금"), 69000, QStringLiteral("2603140932"));
        if (n == 6)
            pay(h, 4, u("현금취소"), -69000, QStringLiteral("2603200900"));
    }
    // Both texts go into one arg() call, so a percent sign inside one of them can't be taken for a
    // place marker; the numbers fill the places left.
    const auto rows = [this](const Revenue::SlipFilter& f) {
        const RecordSet rs = run(f);
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << QStringLiteral("%1/%2 %3/%4/%5")
                       .arg(rs.text(r, "BILLNO"), rs.text(r, "SALEGB"))
                       .arg(rs.number(r, "SALEAMT"))
                       .arg(rs.number(r, "CARDAMT"))
                       .arg(rs.number(r, "CASHAMT"));
        return out;
    };
    // The card filter still lists both sales, although their card payments net to 0. It blanks the
    // cash column but leaves the sale amount at 69000, and it drops the return, which was paid
    // back in cash. A period of one day finds that day's refund, so both ends of the period count.
    const QList<Case> cases = {
        {"all of March", [](auto&) {},
         {u("B0006/반품 -69000/0/-69000"), u("B0006/판매 69000/0/69000"), u("B0005/판매 69000/0/69000")}},
        {"returns only", [](auto& f) { f.kind = Revenue::SaleKind::Returns; }, {u("B0006/반품 -69000/0/-69000")}},
        {"card lines", [](auto& f) { f.kind = Revenue::SaleKind::Card; }, {u("B0006/판매 69000/0/0"), u("B0005/판매 69000/0/0")}},
        {"the day of the refund", [](auto& f) { f.start = f.end = QDate(2026, 3, 20); }, {u("B0006/반품 -69000/0/-69000")}},
    };
    for (const Case& c : cases) {
        Revenue::SlipFilter f = march();
        // Limits the list to the two orders added here, so the seeded orders of March don't have
        // to be repeated in the expected lines.
        f.name = u("박지성");
        c.set(f);
        EXPECT_EQ(rows(f), c.expected) << c.what;
    }
}

TEST_F(RevenueSlips, APeriodEndingBeforeItStartsIsRefused)
{
    Revenue::SlipFilter f = march();
    f.start = QDate(2026, 3, 31);
    f.end = QDate(2026, 3, 1);
    RecordSet rs;
    // Called directly because run() expects success. The refusal must carry its message number
    // too, the same one the unit revenue test expects for a reversed period.
    const Outcome r = logic.slipList(f, &rs);
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(r.message, 8075);
}

}  // namespace
