#include "terminalfixture.h"

#include "checkout.h"
#include "countingcardservice.h"
#include "heldorders.h"
#include "openorder.h"
#include "holds.h"
#include "linejournal.h"
#include "orphanapprovals.h"
#include "otherconnection.h"
#include "paymentjournal.h"
#include "vantransport.h"
#include "refundlines.h"
#include "refuseerrorrows.h"
#include "refusewrites.h"
#include "returncompletion.h"
#include "serverkiller.h"
#include "saleentry.h"
#include "salelookup.h"
#include "salestatus.h"
#include "testhome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

class CheckoutTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        gsUserId = QStringLiteral("clerk");
        session.store.vanCd.clear();
        session.order.clear();
        session.order.ordDt = QStringLiteral("20261215");
        session.order.ordSeq = QStringLiteral("001");
        session.order.custName = QStringLiteral("김하늘");
        session.order.custTel = QStringLiteral("010-1234-5678");
        session.order.posOrder = true;
        session.pick.waitNo = session.pick.ordSeq = session.pick.ordDt = QStringLiteral("x");
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, STATNM)"
                            " VALUES ('01', '01', '20261215', '001', '001', '김하늘', '')"));
        beeps = 0;
        logic.onBeep = [this] { ++beeps; };
    }
    void TearDown() override
    {
        db::keepUnwrittenErrorRows(false);
        TerminalTest::TearDown();
    }

    // Opens the checkout on an amount due; the rest of the summary as a sale without discount.
    void open(qint64 due, const QString& processingDate = QStringLiteral("20261215"))
    {
        ASSERT_TRUE(logic.setup(summaryOf(due, processingDate)).ok());
    }
    static CheckoutSummary summaryOf(qint64 due, const QString& processingDate = QStringLiteral("20261215"))
    {
        CheckoutSummary o;
        o.purchaseTotal = o.amountDue = due;
        o.processingDate = processingDate;
        return o;
    }
    // Shows what a step reported as the window does, the card service's answer before the rest
    // of its press, and gives the step the window takes.
    static Checkout::Step settle(Checkout& c, Outcome reported)
    {
        for (;;) {
            for (const Outcome& n : c.notices())
                gsShowOutcome(n);
            gsShowOutcome(reported);
            if (c.next() != Checkout::Step::Resume)
                return c.next();
            reported = c.resume();
        }
    }
    Checkout::Step press(int button) { return settle(logic, logic.tender(button)); }
    Checkout::Step key(const QString& amount, int button)
    {
        logic.setKeyIn(amount);
        return press(button);
    }
    // The stored lines: PAYSEQ, name, the two amounts, type, code, finished.
    QStringList stored()
    {
        return column(QStringLiteral("SELECT CAST(PAYSEQ AS VARCHAR(5)) || ':' || PAYNAME || ':' || CAST(PAYAMT AS VARCHAR(12)) || ':'"
                                     " || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(PAYTYPE, '') || ':' || COALESCE(APPGITA, '')"
                                     " || ':' || COALESCE(FINISHYN, '') FROM S_ADJUST ORDER BY PAYSEQ"));
    }
    // A card approval of the open order as the journal keeps it, approval number A1.
    static PaymentJournalEntry cardApproval(const QString& amount)
    {
        PaymentJournalEntry approval;
        approval.company = QStringLiteral("01");
        approval.storeCd = QStringLiteral("01");
        approval.ordDt = QStringLiteral("20261215");
        approval.ordSeq = QStringLiteral("001");
        approval.cells = {QStringLiteral("카드"), amount, QStringLiteral("신한"), QStringLiteral("123456******1234"), QStringLiteral("A1"),
                          QStringLiteral("일시불"), amount, {}, {}, {}, {}, QStringLiteral("Y"), QStringLiteral("261215103000")};
        approval.appNo = QStringLiteral("A1");
        return approval;
    }
    QString head(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM S_ORDERHEAD WHERE ORDSEQ = '001'").arg(column)).toString();
    }

    TestHome home;
    Checkout logic{session};
    int beeps = 0;
};

TEST_F(CheckoutTest, CashOverTheAmountDueAppliesTheBalanceShowsTheChangeAndCompletesTheSale)
{
    open(35000);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("35,000"));  // the whole amount is offered
    EXPECT_EQ(logic.balanceText(), QStringLiteral("35,000"));

    logic.setKeyIn(QStringLiteral("50,000"));
    EXPECT_EQ(logic.changeText(), QStringLiteral("15,000"));
    EXPECT_EQ(press(2), Checkout::Step::Completed);

    EXPECT_EQ(stored(), QStringList{QStringLiteral("1:현금:50000:35000:미발행:2:Y")});
    EXPECT_EQ(head(QStringLiteral("STATNM")), QStringLiteral("완료"));
    EXPECT_EQ(head(QStringLiteral("BILLNO")), QStringLiteral("601A0001"));
    EXPECT_EQ(head(QStringLiteral("RETUAMT")).toInt(), 15000);
    EXPECT_EQ(head(QStringLiteral("RECVAMT")).toInt(), 35000);
    EXPECT_EQ(logic.billNo(), QStringLiteral("601A0001"));
    EXPECT_EQ(beeps, 1);
    // The pick of the held-order box is consumed by the completion.
    EXPECT_TRUE(session.pick.waitNo.isEmpty() && session.pick.ordSeq.isEmpty() && session.pick.ordDt.isEmpty());
}

TEST_F(CheckoutTest, TheReceiptOfACompletedSaleIsMadeOfTheStoredOrder)
{
    session.order.schoolNm = QStringLiteral("한빛중");
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTTEL = '010-1234-5678', ORDMEMO = '월요일 수령', RECEIPTNO = '00042'"));
    exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                        " UNIFORMNM, YYYY, SIZE, CNT, AMT, REPAIR, PKEY) VALUES ('01', '01', '20261215', '001', 1, '001', '한빛중',"
                        " 'NB01', '동복자켓', '2026', '95', 2, 138000, '수선', 'K1')"));
    exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRDTL1, REPAIRMEMO,"
                        " REPAIRAMT, RECEIPTNO) VALUES ('01', '01', '20261215', '001', 'K1', 1, '소매', '2cm', '급함', 5000, '00042')"));
    CheckoutSummary due = summaryOf(143000);
    due.purchaseTotal = 138000;
    due.alterationFee = 5000;
    ASSERT_TRUE(logic.setup(due).ok());
    EXPECT_EQ(key(QStringLiteral("150,000"), 2), Checkout::Step::Completed);

    const std::optional<SaleReceipt> r = logic.completedReceipt();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->billNo, QStringLiteral("601A0001"));
    EXPECT_EQ(QStringList({r->school, r->customer, r->telephone, r->memo}),
              QStringList({QStringLiteral("한빛중"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"), QStringLiteral("월요일 수령")}));
    ASSERT_EQ(r->lines.size(), 1);
    EXPECT_EQ(r->lines.at(0).name, QStringLiteral("동복자켓"));
    EXPECT_EQ(r->lines.at(0).cnt, 2);
    EXPECT_EQ(r->lines.at(0).amt, 138000);
    ASSERT_EQ(r->alterations.size(), 1);
    EXPECT_EQ(r->alterations.at(0).receiptNo, QStringLiteral("00042"));
    EXPECT_EQ(r->alterations.at(0).memo, QStringLiteral("급함"));
    EXPECT_EQ(QList<qint64>({r->purchaseTotal, r->alterationFee, r->amountDue}), QList<qint64>({138000, 5000, 143000}));
    ASSERT_EQ(r->payments.size(), 1);
    EXPECT_EQ(r->payments.at(0).appAmt, 143000);
}

TEST_F(CheckoutTest, TendersBelowTheBalanceStoreAndKeyTheRestInAgain)
{
    open(50000);
    EXPECT_EQ(key(QStringLiteral("20,000"), 3), Checkout::Step::Stored);  // a transfer without a receipt
    EXPECT_EQ(logic.keyIn(), QStringLiteral("30,000"));
    EXPECT_EQ(key(QStringLiteral("10,000"), 0), Checkout::Step::Stored);  // a receivable
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:계좌:20000:20000:미발행:2:Y"), QStringLiteral("2:미수금:10000:10000:::N")}));
    EXPECT_EQ(head(QStringLiteral("STATNM")), QString());

    // The receivable counts in full: the card completes the sale.
    session.order.posOrder = false;
    EXPECT_EQ(key(QStringLiteral("20,000"), 1), Checkout::Step::Completed);
    EXPECT_EQ(stored().value(2), QStringLiteral("3:카드:20000:20000::일시불:Y"));
    EXPECT_EQ(head(QStringLiteral("STATNM")), QStringLiteral("완료"));
}

TEST_F(CheckoutTest, RefusedTendersChangeNothing)
{
    open(10000);
    const struct {
        const char* name;
        const char* keyed;
        int button;
        int message;
    } cases[] = {
        {"receivable above the balance", "12,000", 0, 8050},
        {"card above the balance", "12,000", 1, 8050},
        {"transfer above the balance", "12,000", 3, 8050},
        {"cash receipt without its number", "10,000", -2, 8052},
        {"cash receipt whose number has letters", "10,000", -3, 8052},
        {"cash receipt of twelve digits", "10,000", -4, 8052},
        {"nothing keyed while a balance remains", "0", 1, 8055},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        if (c.button <= -2) {
            logic.chooseCashKind(0);
            const char* typed[] = {"", "010-12ab-5678", "010-1234-56789"};
            logic.cashNoEntered(QString::fromUtf8(typed[-2 - c.button]));
            EXPECT_EQ(key(QString::fromUtf8(c.keyed), 2), Checkout::Step::None);
        } else {
            EXPECT_EQ(key(QString::fromUtf8(c.keyed), c.button), Checkout::Step::None);
        }
        EXPECT_EQ(sink.numbers(), QList<int>{c.message});
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    }
    // 8055 keys the balance in for the clerk.
    EXPECT_EQ(logic.keyIn(), QStringLiteral("10,000"));

    // The refusal comes back to the window, which shows it: the checkout shows nothing itself.
    sink.clear();
    logic.setKeyIn(QStringLiteral("12,000"));
    const Outcome refused = logic.tender(1);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_TRUE(refused.isRefused());
    EXPECT_EQ(refused.message, 8050);
    EXPECT_EQ(logic.next(), Checkout::Step::None);

    // Amounts the card library cannot carry are refused before anything is sent.
    sink.clear();
    EXPECT_EQ(key(QStringLiteral("1,000,000,000"), 2), Checkout::Step::None);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
}

TEST_F(CheckoutTest, StoredLinesKeepTheirNumberAndFirstStoreTimeAndARemovedLineIsDeletedByIt)
{
    open(90000);
    key(QStringLiteral("10,000"), 0);
    key(QStringLiteral("20,000"), 0);
    key(QStringLiteral("30,000"), 2);
    exec(QStringLiteral("UPDATE S_ADJUST SET REGDT = '2026-12-15 09:00:00'"));

    // Cancelling the first receivable removes it and stores at once; the others keep 2 and 3.
    logic.paymentRowClicked(1);
    EXPECT_EQ(press(7), Checkout::Step::Stored);
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(PAYSEQ AS VARCHAR(5)) || PAYNAME || REGDT FROM S_ADJUST ORDER BY PAYSEQ")),
              (QStringList{QStringLiteral("2미수금2026-12-15 09:00:00"), QStringLiteral("3현금2026-12-15 09:00:00")}));
    EXPECT_EQ(logic.keyIn(), QStringLiteral("40,000"));

    // A new line goes in after the highest number, never into the gap.
    EXPECT_EQ(key(QStringLiteral("5,000"), 2), Checkout::Step::Stored);
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(PAYSEQ AS VARCHAR(5)) FROM S_ADJUST ORDER BY PAYSEQ")),
              (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));

    // The next checkout of the order finds them again.
    Checkout again{session};
    ASSERT_TRUE(again.setup(summaryOf(90000, {})).ok());
    ASSERT_EQ(again.rows().size(), 3);
    EXPECT_EQ(again.rows().at(0).paySeq, 2);
    EXPECT_EQ(again.rows().at(2).text(paycol::AppAmt), QStringLiteral("5,000"));
    // Partly paid, the box proposes what is left.
    EXPECT_EQ(again.keyIn(), QStringLiteral("35,000"));
    EXPECT_EQ(again.balanceText(), QStringLiteral("35,000"));
}

TEST_F(CheckoutTest, CancelRefusesCancelledLinesAndRemovesLinesNeverApproved)
{
    open(30000);
    session.order.posOrder = false;
    key(QStringLiteral("10,000"), 1);  // a card keyed in by hand: no approval to send back
    exec(QStringLiteral("UPDATE S_ADJUST SET CANCELGB = 'Y'"));
    Checkout reopened{session};
    ASSERT_TRUE(reopened.setup(summaryOf(30000, {})).ok());
    reopened.paymentRowClicked(1);
    EXPECT_EQ(settle(reopened, reopened.tender(7)), Checkout::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8058});

    sink.clear();
    logic.paymentRowClicked(1);
    EXPECT_EQ(press(7), Checkout::Step::Stored);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());

    // Nothing selected.
    EXPECT_EQ(press(7), Checkout::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8058});
}

TEST_F(CheckoutTest, TheHoldDrawsTheNextHoldNumberAndParksTheOrderAtTheCheckout)
{
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, WAITNO, STATNM) VALUES ('01', '01', '20261215', '002', '041', '판매')"));
    open(30000);
    key(QStringLiteral("10,000"), 2);
    logic.setKeyIn(QStringLiteral("0"));
    EXPECT_EQ(press(5), Checkout::Step::Held);
    EXPECT_EQ(head(QStringLiteral("WAITNO")), QStringLiteral("042"));
    EXPECT_EQ(head(QStringLiteral("STATNM")), QStringLiteral("결재"));
    EXPECT_EQ(session.order.waitNo, QStringLiteral("042"));
    EXPECT_TRUE(session.pick.ordDt.isEmpty());
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);

    // An order gone meanwhile: the window stays and says so.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD WHERE ORDSEQ = '001'"));
    sink.clear();
    session.order.waitNo.clear();
    EXPECT_EQ(press(5), Checkout::Step::StoreFailed);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(session.order.waitNo.isEmpty());
}

TEST_F(CheckoutTest, TheExitWaitsWhilePaymentsDoNotReachTheAmountDue)
{
    open(30000);
    EXPECT_EQ(settle(logic, logic.exit()), Checkout::Step::Close);  // nothing paid
    key(QStringLiteral("10,000"), 2);
    EXPECT_EQ(settle(logic, logic.exit()), Checkout::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8053});
}

// The back button with 0 in the box while a balance remains keys the balance in for the clerk;
// the next press leaves (nothing was paid) without storing a line.
TEST_F(CheckoutTest, TheBackButtonFirstKeysInTheBalance)
{
    open(30000);
    EXPECT_EQ(key(QStringLiteral("0"), 6), Checkout::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8055});
    EXPECT_EQ(logic.keyIn(), QStringLiteral("30,000"));
    EXPECT_EQ(press(6), Checkout::Step::Close);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
}

TEST_F(CheckoutTest, AFailedCompletionWritesNothingAndGivesTheBillNumberBack)
{
    // A roster entry that is not there: the stamp changes no row, so nothing of the completion stays.
    session.order.g2bSeq = 7;
    session.order.g2bYear = QStringLiteral("2026");
    session.order.g2bSeason = QStringLiteral("W");
    session.order.schoolCd = QStringLiteral("001");
    open(10000);
    EXPECT_EQ(key(QStringLiteral("10,000"), 2), Checkout::Step::StoreFailed);
    EXPECT_EQ(head(QStringLiteral("STATNM")), QString());
    EXPECT_EQ(head(QStringLiteral("BILLNO")), QString());
    EXPECT_EQ(count(QStringLiteral("C_BILLNO")), 0);
    EXPECT_TRUE(logic.billNo().isEmpty());
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);  // the payment itself is kept

    // With the student on the roster the same order completes and stamps them.
    exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME, G2BSTATE)"
                        " VALUES ('01', '2026', 'W', '01', '001', 7, '김하늘', '0')"));
    session.order.g2bAmt = 0;
    session.order.g2bChoice = QStringLiteral("일반결제");
    EXPECT_EQ(key(QStringLiteral("0"), 2), Checkout::Step::Completed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT G2BSTATE || BILLNO || G2BCHOICE FROM C_G2B_STUDENT")).toString(),
              QStringLiteral("1601A0001일반결제"));
    EXPECT_EQ(session.order.g2bSeq, 0);
    EXPECT_TRUE(session.order.g2bChoice.isEmpty());
}

TEST_F(CheckoutTest, AFailureAtAnyCompletionStepLeavesTheOrderAsItWas)
{
    const struct {
        const char* name;
        const char* breakIt;
        const char* mendIt;
    } cases[] = {
        {"bill counter unreadable", "ALTER TABLE C_BILLNO RENAME TO C_BILLNO_AWAY", "ALTER TABLE C_BILLNO_AWAY RENAME TO C_BILLNO"},
        {"order deleted meanwhile", "UPDATE S_ORDERHEAD SET ORDSEQ = '009'", "UPDATE S_ORDERHEAD SET ORDSEQ = '001'"},
        {"roster unreadable", "ALTER TABLE C_G2B_STUDENT RENAME TO C_G2B_AWAY", "ALTER TABLE C_G2B_AWAY RENAME TO C_G2B_STUDENT"},
    };
    exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME, G2BSTATE)"
                        " VALUES ('01', '2026', 'W', '01', '001', 7, '김하늘', '0')"));
    session.order.g2bYear = QStringLiteral("2026");
    session.order.g2bSeason = QStringLiteral("W");
    session.order.schoolCd = QStringLiteral("001");
    open(10000);
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        session.order.g2bSeq = 7;
        exec(QString::fromUtf8(c.breakIt));
        sink.clear();
        // The payment is stored first; only the completion after it fails.
        EXPECT_EQ(key(first ? QStringLiteral("10,000") : QStringLiteral("0"), 2), Checkout::Step::StoreFailed);
        first = false;
        exec(QString::fromUtf8(c.mendIt));
        EXPECT_FALSE(sink.shown.isEmpty());
        EXPECT_EQ(head(QStringLiteral("STATNM || COALESCE(BILLNO, '')")), QString());
        EXPECT_EQ(scalar(QStringLiteral("SELECT G2BSTATE FROM C_G2B_STUDENT")).toString(), QStringLiteral("0"));
        EXPECT_EQ(count(QStringLiteral("C_BILLNO")), 0);
        EXPECT_TRUE(logic.billNo().isEmpty());
        EXPECT_EQ(session.order.g2bSeq, 7);  // the choice stays for the next try
    }
    // Mended, the next press completes the sale under the first number.
    EXPECT_EQ(key(QStringLiteral("0"), 2), Checkout::Step::Completed);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
}

TEST_F(CheckoutTest, KeyedAmountsBelowZeroOrBeyondNineDigitsAreRefusedWithNothingAdded)
{
    const QString negative = QStringLiteral("결제금액은 0원보다 작을 수 없습니다.");
    const QString tooLarge = QStringLiteral("결제금액은 999,999,999원을 넘을 수 없습니다.");
    open(189000);
    const struct {
        const char* name;
        const char* keyed;
        int button;
        const QString& text;
    } cases[] = {
        {"negative cash", "-5,000", 2, negative},
        {"negative card", "-5,000", 1, negative},
        {"negative transfer", "-5,000", 3, negative},
        {"negative receivable", "-5,000", 0, negative},
        {"beyond any amount", "12,345,678,901,234,567,890", 1, tooLarge},
        {"beyond nine digits", "1,000,000,000", 2, tooLarge},
        {"negative beyond any amount", "-12,345,678,901,234,567,890", 2, negative},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        EXPECT_EQ(key(QString::fromUtf8(c.keyed), c.button), Checkout::Step::None);
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(sink.shown.at(0).text, c.text);
        EXPECT_TRUE(logic.rows().isEmpty());
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    }
    // Nothing keyed still has the balance keyed in for the clerk.
    sink.clear();
    EXPECT_EQ(key(QStringLiteral("0"), 1), Checkout::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8055});
    EXPECT_EQ(logic.keyIn(), QStringLiteral("189,000"));
}

TEST_F(CheckoutTest, AnExchangeThatOwesMoneyBackStillPaysItOutInCash)
{
    open(-5000);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("-5,000"));
    EXPECT_EQ(press(2), Checkout::Step::Completed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYAMT FROM S_ADJUST WHERE PAYNAME = '현금'")).toLongLong(), -5000);
    EXPECT_EQ(head(QStringLiteral("STATNM")), QStringLiteral("완료"));
}

TEST_F(CheckoutTest, APaidSaleWhoseCompletionFailedIsCompletedByTheExitNotLeftBehind)
{
    open(10000);
    exec(QStringLiteral("ALTER TABLE C_BILLNO RENAME TO C_BILLNO_AWAY"));
    EXPECT_EQ(key(QStringLiteral("10,000"), 2), Checkout::Step::StoreFailed);
    exec(QStringLiteral("ALTER TABLE C_BILLNO_AWAY RENAME TO C_BILLNO"));
    EXPECT_TRUE(logic.completionDue());
    sink.clear();
    EXPECT_EQ(settle(logic, logic.exit()), Checkout::Step::Completed);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
}

TEST_F(CheckoutTest, AnOrderTakenBackOnTwoTerminalsIsCompletedOnceAndTheOtherWritesNothing)
{
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT, FINISHYN)"
                        " VALUES ('01', '01', '20261215', '001', 1, '카드', 30000, 'A1', 30000, 'Y')"));
    open(40000);
    Checkout other{session};
    ASSERT_TRUE(other.setup(summaryOf(40000)).ok());
    EXPECT_EQ(other.keyIn(), QStringLiteral("10,000"));
    EXPECT_EQ(other.balanceText(), QStringLiteral("10,000"));

    EXPECT_EQ(key(QStringLiteral("10,000"), 2), Checkout::Step::Completed);
    const QStringList lines = stored();
    ASSERT_EQ(lines.size(), 2);

    sink.clear();
    other.setKeyIn(QStringLiteral("10,000"));
    EXPECT_EQ(settle(other, other.tender(2)), Checkout::Step::CompletedElsewhere);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown.at(0).text, QStringLiteral("이 주문은 다른 단말기에서 이미 완료되었습니다. 판매 화면을 초기화합니다."));
    EXPECT_EQ(stored(), lines);
    EXPECT_EQ(head(QStringLiteral("BILLNO")), QStringLiteral("601A0001"));
    EXPECT_EQ(count(QStringLiteral("C_BILLNO")), 1);
}

TEST_F(CheckoutTest, APaymentJournaledBeforeTheTerminalDiedIsFoundListedAndFinishedOnce)
{
    // The terminal was killed between the card's approval and the store of its line.
    PaymentJournalEntry approval = cardApproval(QStringLiteral("69,000"));
    ASSERT_TRUE(PaymentJournal().append(approval));
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 69000"));

    // The next start stores it, and the clerk is told of the order.
    EXPECT_TRUE(gfStorePaymentJournal());
    HeldOrders held{session.store};
    const auto unfinished = held.unfinishedPayments();
    ASSERT_TRUE(unfinished);
    ASSERT_EQ(unfinished->size(), 1);
    EXPECT_EQ(unfinished->at(0).paid, 69000);
    EXPECT_EQ(unfinished->at(0).due, 0);
    EXPECT_EQ(held.holdsPayments(QStringLiteral("20261215"), QStringLiteral("001")), std::optional<bool>(true));

    // Taken back, the checkout finds it paid and completes it: one bill, no second card line.
    open(69000);
    EXPECT_TRUE(logic.completionDue());
    EXPECT_EQ(settle(logic, logic.finishPaid()), Checkout::Step::Completed);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1:카드:69000:69000:신한:일시불:Y")});
    EXPECT_TRUE(held.unfinishedPayments()->isEmpty());
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
}

// An order a live checkout is paying is no other terminal's to take: the box and its notice
// leave it out until the sale screen gives it up or its claim lapses (a terminal that died).
TEST_F(CheckoutTest, AnOrderBeingPaidIsOfferedToNoOtherTerminalUntilItsScreenLeavesOrDies)
{
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 50000"));
    open(50000);
    EXPECT_EQ(key(QStringLiteral("20,000"), 2), Checkout::Step::Stored);

    TerminalSession other;
    other.store = session.store;
    HeldOrders otherBox{other.store, other.terminalId};
    HeldOrders ownBox{session.store, session.terminalId};
    const auto listed = [](HeldOrders& box) {
        const auto rows = box.sSelectQuery(QStringLiteral("20261215"), {});
        return rows ? int(rows->size()) : -1;
    };
    EXPECT_EQ(listed(otherBox), 0);
    EXPECT_FALSE(otherBox.unfinishedNotice());
    EXPECT_EQ(listed(ownBox), 1);

    // The screen moved on: the order is everyone's again.
    EXPECT_TRUE(gfReleaseOrderClaim(gfOpenOrderKey(session), session.terminalId));
    EXPECT_EQ(listed(otherBox), 1);
    EXPECT_TRUE(otherBox.unfinishedNotice());

    // A renewal does not take back what was given up; claimed again and then never renewed, the
    // order lapses.
    logic.renewClaim();
    EXPECT_EQ(listed(otherBox), 1);
    ASSERT_TRUE(gfTakeOrderClaim(gfOpenOrderKey(session), session.terminalId).taken());
    EXPECT_EQ(listed(otherBox), 0);
    exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = '2026-01-01 00:00:00'"));
    EXPECT_EQ(listed(otherBox), 1);
    ASSERT_TRUE(otherBox.unfinishedPayments());
    EXPECT_EQ(otherBox.unfinishedPayments()->size(), 1);
}

TEST_F(CheckoutTest, AClaimLeftByADeadCopyOfThisMachineIsGivenUpAtTheNextStart)
{
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 50000"));
    open(50000);
    EXPECT_EQ(key(QStringLiteral("20,000"), 2), Checkout::Step::Stored);
    TerminalSession restarted;
    restarted.store = session.store;
    HeldOrders box{restarted.store, restarted.terminalId};
    const auto listed = [&box] {
        const auto rows = box.sSelectQuery(QStringLiteral("20261215"), {});
        return rows ? int(rows->size()) : -1;
    };
    // Machine, user-and-base-folder tag, process, session: only a copy of this machine, user and
    // base folder in another process is an earlier copy of this terminal.
    const QString machine = restarted.terminalId.section(QLatin1Char(':'), 0, 0);
    const QString tag = restarted.terminalId.section(QLatin1Char(':'), 1, 1);
    const QString process = restarted.terminalId.section(QLatin1Char(':'), 2, 2);
    const std::pair<QString, int> cases[] = {
        {QStringLiteral("till-2:%1:77:1").arg(tag), 0},              // another machine
        {machine + QStringLiteral(":0badf00d:77:1"), 0},             // another user or base folder here
        {machine + QLatin1Char(':') + tag + QStringLiteral(":%1:9").arg(process), 0},  // a live session of this process
        {machine + QLatin1Char(':') + tag + QStringLiteral(":999999:1"), 1},           // a dead copy
    };
    for (const auto& [claimBy, afterStart] : cases) {
        SCOPED_TRACE(claimBy.toStdString());
        exec(QStringLiteral("UPDATE S_HOLD SET HELDBY = '%1'").arg(claimBy));
        EXPECT_EQ(listed(), 0);
        EXPECT_TRUE(gfReleaseClaimsOfEarlierCopies(restarted.terminalId));
        EXPECT_EQ(listed(), afterStart);
        if (afterStart == 1)
            break;
    }
}

TEST_F(CheckoutTest, JournalEntriesNeverStoredAreStoredOnceAtTheNextOpening)
{
    PaymentJournal journal;
    PaymentJournalEntry approval = cardApproval(QStringLiteral("20,000"));
    ASSERT_TRUE(journal.append(approval));
    PaymentJournalEntry twice = approval;  // its line already reached the table once
    ASSERT_TRUE(journal.append(twice));

    open(30000);
    EXPECT_EQ(stored(), QStringList{QStringLiteral("1:카드:20000:20000:신한:일시불:Y")});
    ASSERT_EQ(logic.rows().size(), 1);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("10,000"));
    EXPECT_EQ(logic.balanceText(), QStringLiteral("10,000"));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

}  // namespace

namespace {

// The checkout in "POS" mode of a shop whose card payments go through the simulator library.
class CardCheckoutTest : public CheckoutTest {
protected:
    void SetUp() override
    {
        CheckoutTest::SetUp();
        home.setIni(QStringLiteral("VAN/LIBRARY"), QStringLiteral(QUELMO_VANSIM_PATH));
        session.store.vanCd = QStringLiteral("10008");
        session.store.posId = QStringLiteral("DEMO000001");
        session.store.vanStrCd = QStringLiteral("0001");
        session.store.vanFiller = QString(16, QLatin1Char(' '));
    }
    QStringList cards()
    {
        return column(QStringLiteral("SELECT PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':' || PAYINFONO || ':' || COALESCE(CANCELGB, '')"
                                     " || ':' || COALESCE(APPSORNO, '') FROM S_ADJUST ORDER BY PAYSEQ"));
    }
};

// The counting card service with two faults: `cancelsDown` answers cancels with a call that
// failed (still counted in cancelsSent); `during` runs once inside the next approval's call.
struct FaultyCardService : VanTransport {
    FaultyCardService() { setVanTransport(this); }
    ~FaultyCardService() override { setVanTransport(nullptr); }
    VanReply exchange(const QByteArray& request) override
    {
        const int cancelsBefore = cards.count(CardCall::CardCancel);
        if (cancelsDown && request.mid(5, 4) == "0420") {
            ++cancelsSent;
            VanReply down;
            down.kind = VanReply::Kind::CallFailed;
            down.status = -1;
            return down;
        }
        const VanReply reply = cards.exchange(request);
        cancelsSent += cards.count(CardCall::CardCancel) - cancelsBefore;
        if (const auto then = std::exchange(during, nullptr))
            then();
        return reply;
    }
    QString lastApprovalNo() const { return cards.approvalNumbers(CardCall::CardApproval).value(0); }

    CountingCardService cards;
    int cancelsSent = 0;
    bool cancelsDown = false;
    std::function<void()> during;
};

// A card charged on this terminal while terminal B, which took the order once this one's hold
// lapsed, charges the customer's card itself and completes the sale.
class OrphanedCardTest : public CardCheckoutTest {
protected:
    void SetUp() override
    {
        CardCheckoutTest::SetUp();
        addShop(QStringLiteral("01"), QStringLiteral("본점"));
        exec(QStringLiteral("UPDATE C_STORE SET VANCD = '10008', VANSTRCD = '0001', POSID = 'DEMO000001'"));
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 50000"));
        b.store = session.store;
        b.order = session.order;
        service.during = [this] {
            exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = '2026-01-01 00:00:00'"));
            b.order.writeVer = gfOrderWriteVer(gfOpenOrderKey(b)).value_or(-1);
            ASSERT_TRUE(atB.setup(summaryOf(50000)).ok());
            atB.setKeyIn(QStringLiteral("50,000"));
            EXPECT_EQ(settle(atB, atB.tender(1)), Checkout::Step::Completed);
        };
    }
    // Charges the card on this terminal, B completing meanwhile; what the clerk read of the card.
    QString chargeWhileBCompletes()
    {
        open(50000);
        sink.clear();
        EXPECT_EQ(key(QStringLiteral("50,000"), 1), Checkout::Step::CompletedElsewhere);
        EXPECT_EQ(service.cards.count(CardCall::CardApproval), 2);
        EXPECT_EQ(stored(), bSale);
        EXPECT_EQ(column(QStringLiteral("SELECT APPNO FROM S_ADJUST")), service.cards.approvalNumbers(CardCall::CardApproval).mid(1));
        for (const ShownMessage& m : sink.shown) {
            if (m.text.contains(service.lastApprovalNo()) && m.text.contains(QStringLiteral("50,000")))
                return m.text;
        }
        ADD_FAILURE() << "the clerk was not told of the card " << service.lastApprovalNo().toStdString();
        return {};
    }

    const QStringList bSale{QStringLiteral("1:카드:50000:50000:시험카드:일시불:Y")};
    FaultyCardService service;
    TerminalSession b;
    Checkout atB{b};
};

TEST_F(OrphanedCardTest, ACardChargedWhileAnotherTerminalCompletesTheOrderIsCancelledAtOnceNotAddedToItsSale)
{
    const QString told = chargeWhileBCompletes();
    EXPECT_EQ(service.cancelsSent, 1);
    EXPECT_TRUE(told.contains(QStringLiteral("카드사에 취소했습니다"))) << told.toStdString();
    EXPECT_FALSE(told.contains(QRegularExpression(QStringLiteral("\\d{10}")))) << told.toStdString();
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'frmSale10 : cmdPOSRun' AND ERROTHER LIKE ?"),
                    {QStringLiteral("%") + service.lastApprovalNo() + QStringLiteral("%")}),
              1);
    // Nothing is left for a later store to put on B's sale, nor for a start to cancel again.
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    EXPECT_TRUE(PaymentJournal().toCancel().isEmpty());
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_TRUE(gfCancelJournaledOrphans().text.isEmpty());
    EXPECT_EQ(stored(), bSale);
    EXPECT_EQ(service.cancelsSent, 1);
}

TEST_F(OrphanedCardTest, ACancelThatFailsIsListedAtEveryStartUntilTheCardServiceTakesIt)
{
    service.cancelsDown = true;
    const QString told = chargeWhileBCompletes();
    EXPECT_EQ(service.cancelsSent, 1);
    EXPECT_TRUE(told.contains(QStringLiteral("취소하지 못했습니다"))) << told.toStdString();
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    ASSERT_EQ(PaymentJournal().toCancel().size(), 1);

    // Each start stores nothing of it, lists it and sends its cancel again; still down, it stays.
    for (const bool down : {true, false}) {
        SCOPED_TRACE(down);
        service.cancelsDown = down;
        const int before = service.cancelsSent;
        EXPECT_TRUE(gfStorePaymentJournal());
        const QString box = gfCancelJournaledOrphans().text;
        EXPECT_EQ(service.cancelsSent, before + 1);
        for (const QString& shown : {service.lastApprovalNo(), QStringLiteral("50,000"), QStringLiteral("941061******"),
                                     QStringLiteral("01/01/20261215/001")})
            EXPECT_TRUE(box.contains(shown)) << box.toStdString();
        EXPECT_EQ(box.contains(QStringLiteral("취소되었습니다")), !down) << box.toStdString();
        EXPECT_EQ(PaymentJournal().toCancel().size(), down ? 1 : 0);
        EXPECT_EQ(stored(), bSale);
    }
    EXPECT_TRUE(gfCancelJournaledOrphans().text.isEmpty());
    EXPECT_EQ(service.cancelsSent, 3);
}

// The journal's copy of an approval (the terminal died before its store) goes on its order only
// while nobody else has written it; an entry of an older terminal, without the write count, only
// while the order is open.
TEST_F(OrphanedCardTest, AJournaledApprovalIsNeverReplayedOntoAnOrderCompletedOrWrittenSince)
{
    struct Case {
        const char* name;
        qint64 journaledVer;
        bool completed;
        qint64 writtenTo;
        bool orphaned;
    };
    const Case cases[] = {
        {"open and unchanged", 3, false, 3, false},
        {"completed by another terminal", 3, true, 3, true},
        {"written by another terminal since", 3, false, 4, true},
        {"an older entry, the order written since", -1, false, 4, false},
        {"an older entry, the order completed", -1, true, 4, true},
    };
    service.during = nullptr;  // nothing is charged here, and B stays away
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM S_ADJUST"));
        exec(QStringLiteral("DELETE FROM S_ORDERWRITE"));
        QFile::remove(PaymentJournal().path());
        exec(c.completed ? QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료'") : QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = ''"));
        exec(QStringLiteral("INSERT INTO S_ORDERWRITE (COMPANY, STORECD, ORDDT, ORDSEQ, WRITEVER) VALUES ('01', '01', '20261215', '001', ?)"),
             {c.writtenTo});
        PaymentJournalEntry approval = cardApproval(QStringLiteral("20,000"));
        approval.writeVer = c.journaledVer;
        ASSERT_TRUE(PaymentJournal().append(approval));

        const int cancels = service.cancelsSent;
        EXPECT_TRUE(gfStorePaymentJournal());
        EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("APPNO = 'A1'"), {}), c.orphaned ? 0 : 1);
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
        const QString box = gfCancelJournaledOrphans().text;
        EXPECT_EQ(box.contains(QStringLiteral("승인번호 A1, 금액 20,000")), c.orphaned) << box.toStdString();
        EXPECT_EQ(service.cancelsSent, cancels + (c.orphaned ? 1 : 0));
        EXPECT_TRUE(PaymentJournal().toCancel().isEmpty());
    }
}

TEST_F(CardCheckoutTest, ACardApprovalIsStoredMaskedAndItsCancelIsStoredAtOnce)
{
    CountingCardService service;
    open(50000);
    EXPECT_EQ(key(QStringLiteral("20,000"), 1), Checkout::Step::Stored);
    ASSERT_EQ(logic.rows().size(), 1);
    const QString card = logic.rows().at(0).text(paycol::PayInfoNo);
    EXPECT_TRUE(card.contains(QLatin1Char('*')));
    const QString appNo = logic.rows().at(0).text(paycol::AppNo);
    EXPECT_EQ(service.approvalNumbers(CardCall::CardApproval), QStringList{appNo});
    EXPECT_EQ(cards(), QStringList{QStringLiteral("카드:20000:%1::").arg(card)});
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    EXPECT_EQ(logic.keyIn(), QStringLiteral("30,000"));

    logic.paymentRowClicked(1);
    EXPECT_EQ(press(7), Checkout::Step::Stored);
    const QStringList lines = cards();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines.at(0), QStringLiteral("카드:20000:%1:Y:").arg(card));
    EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("카드취소:-20000:941061******")));
    EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral("::") + appNo));
    EXPECT_EQ(logic.keyIn(), QStringLiteral("50,000"));

    // Cancelling it again is refused; so is cancelling the cancel line.
    for (int row : {1, 2}) {
        sink.clear();
        logic.paymentRowClicked(row);
        EXPECT_EQ(press(7), Checkout::Step::None);
        EXPECT_EQ(sink.numbers(), QList<int>{8058});
    }
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
    // Refused before the card company is called again.
    EXPECT_EQ(service.count(CardCall::CardApproval), 1);
    EXPECT_EQ(service.count(CardCall::CardCancel), 1);
    EXPECT_EQ(service.calls(), 2);
}

// B's held-order box was listed before A took the order back. Whatever B then does with its stale
// row, it never reaches the card service for the order A is paying, nor deletes it; A's claim
// stands throughout, and once A's screen lets go, B may take the order.
TEST_F(CardCheckoutTest, AStaleRowAtAnotherTerminalNeverChargesDeletesOrTakesAnOrderBeingPaid)
{
    CountingCardService service;
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 150000"));
    open(150000);
    EXPECT_EQ(key(QStringLiteral("100,000"), 1), Checkout::Step::Stored);
    ASSERT_EQ(service.count(CardCall::CardApproval), 1);

    TerminalSession b;
    b.store = session.store;
    const OrderKey order = gfOpenOrderKey(session);
    HeldOrder taken;
    const Outcome takeBack = OpenOrder().takeBack(order, b.terminalId, &taken);
    ASSERT_FALSE(takeBack.ok());
    EXPECT_TRUE(takeBack.text.contains(terminalShownName(session.terminalId)));
    EXPECT_FALSE(HeldOrders(b.store, b.terminalId).deleteOrder(order.ordDt, order.ordSeq).ok());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 1);

    // A checkout opened on the stale copy anyway: refused before the call, its screen reset.
    b.order = session.order;
    b.order.writeVer = gfOrderWriteVer(order).value_or(-1);
    Checkout atB{b};
    ASSERT_TRUE(atB.setup(summaryOf(150000)).ok());
    sink.clear();
    atB.setKeyIn(QStringLiteral("50,000"));
    EXPECT_EQ(settle(atB, atB.tender(1)), Checkout::Step::HeldElsewhere);
    EXPECT_EQ(service.calls(), 1);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(terminalShownName(session.terminalId)));
    EXPECT_EQ(cards().size(), 1);

    // A finishes: one charge for the rest, the sale completed once.
    EXPECT_EQ(key(QStringLiteral("50,000"), 1), Checkout::Step::Completed);
    EXPECT_EQ(service.count(CardCall::CardApproval), 2);
    EXPECT_EQ(cards().size(), 2);
    EXPECT_EQ(head(QStringLiteral("STATNM")), QStringLiteral("완료"));
}

// Terminal A takes a card and the customer looks for cash; B reaches the order anyway (A's claim
// lapsed) and cancels the card. A's next store writes nothing over B's cancel: A is told, and the
// sale screen reads the order again.
TEST_F(CardCheckoutTest, ACardCancelStoredByAnotherTerminalIsNeverErasedByThisOnesStore)
{
    CountingCardService service;
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 150000"));
    open(150000);
    EXPECT_EQ(key(QStringLiteral("100,000"), 1), Checkout::Step::Stored);
    ASSERT_EQ(cards().size(), 1);

    exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = '2026-01-01 00:00:00'"));
    TerminalSession b;
    b.store = session.store;
    b.order = session.order;
    b.order.writeVer = gfOrderWriteVer(gfOpenOrderKey(b)).value_or(-1);  // as its take-back reads it
    Checkout atB{b};
    ASSERT_TRUE(atB.setup(summaryOf(150000)).ok());
    atB.paymentRowClicked(1);
    EXPECT_EQ(settle(atB, atB.tender(7)), Checkout::Step::Stored);
    // B's screen moves on.
    EXPECT_TRUE(gfReleaseOrderClaim(gfOpenOrderKey(b), b.terminalId));
    const QStringList afterCancel = cards();
    ASSERT_EQ(afterCancel.size(), 2);
    EXPECT_TRUE(afterCancel.at(0).endsWith(QStringLiteral(":Y:")));

    sink.clear();
    EXPECT_EQ(key(QStringLiteral("150,000"), 2), Checkout::Step::Reload);
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown.last().text.contains(QStringLiteral("다른 단말기에서 그 사이에 바뀌었습니다")));
    EXPECT_EQ(cards(), afterCancel);
    EXPECT_EQ(head(QStringLiteral("STATNM")), QString());

    // Read again, A sees the card cancelled and takes the whole amount in cash.
    session.order.writeVer = gfOrderWriteVer(gfOpenOrderKey(session)).value_or(-1);
    open(150000);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("150,000"));  // nothing paid: the box proposes it all
    EXPECT_EQ(key(QStringLiteral("150,000"), 2), Checkout::Step::Completed);
    const QStringList lines = cards();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, 2), afterCancel);
    // One charge and its one cancel, whichever terminal made them; the cash called nobody.
    EXPECT_EQ(service.count(CardCall::CardApproval), 1);
    EXPECT_EQ(service.count(CardCall::CardCancel), 1);
    EXPECT_EQ(service.calls(), 2);
}

// Each row of the completed-sale lookup as "date amount/school/cash/card", newest first.
QStringList lookupRows(const StoreContext& shop, const SaleListFilter& f)
{
    QStringList out;
    const auto rows = SaleLookup(shop).list(f);
    if (!rows) {
        ADD_FAILURE() << "the lookup read failed";
        return out;
    }
    for (const SaleListRow& r : *rows)
        out << QStringLiteral("%1 %2/%3/%4/%5").arg(r.appDt).arg(r.saleAmt).arg(r.g2bAmt).arg(r.cashAmt).arg(r.cardAmt);
    return out;
}

// Each line of the sales status as "date kind amount".
QStringList statusRows(const StoreContext& shop)
{
    QStringList out;
    const auto rows = SaleStatus(shop).list({});
    if (!rows) {
        ADD_FAILURE() << "the sales status read failed";
        return out;
    }
    for (const SaleStatusRow& r : *rows)
        out << QStringLiteral("%1 %2 %3").arg(r.shownDt, r.gubun).arg(r.amt);
    return out;
}

TEST_F(CardCheckoutTest, ACardVoidedAtTheCheckoutStaysWithTheSaleAndOnlyTheRefundFormsAReturn)
{
    exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES ('01', '001', '한빛중', '1')"));
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTTEL = '010-1234-5678', HANDDT = '20261215', REGTM = '10:00'"));
    exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, UNIFORMNM,"
                        " SIZE, CNT, AMT) VALUES ('01', '01', '20261215', '001', 1, '001', 'NB01', '동복자켓', '95', 1, 69000)"));
    open(69000);
    EXPECT_EQ(key(QStringLiteral("10,000"), 1), Checkout::Step::Stored);
    logic.paymentRowClicked(1);
    EXPECT_EQ(press(7), Checkout::Step::Stored);
    EXPECT_EQ(key(QStringLiteral("69,000"), 2), Checkout::Step::Completed);

    SaleListFilter everySale;
    SaleListFilter refundDay;
    refundDay.kind = SaleListKind::Period;
    refundDay.from = refundDay.to = QStringLiteral("20261217");
    EXPECT_EQ(lookupRows(session.store, everySale), QStringList{QStringLiteral("26-12-15 69000/0/69000/0")});
    EXPECT_EQ(lookupRows(session.store, refundDay), QStringList{});
    EXPECT_EQ(statusRows(session.store), QStringList{QStringLiteral("26-12-15 판매 69000")});

    // The cash refunded two days later: the return is a row of its own, on its own day.
    const OrderKey order{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261215"), QStringLiteral("001")};
    RefundLines refund;
    const auto lines = refund.load(order);
    ASSERT_TRUE(lines);
    QList<RefundLine> standing;
    for (const RefundLine& l : *lines)
        if (l.refundable())
            standing << l;
    ASSERT_EQ(standing.size(), 1);
    const QDateTime at(QDate(2026, 12, 17), QTime(11, 0));
    const RefundLine& cash = standing.at(0);
    EXPECT_TRUE(refund.storeOwn(order, cash, refund.ownCancelLine(cash, gfRefundReceiptCode(cash), {}, at),
                                refund.ownMarks(cash, QStringLiteral("2026-12-17"), at))
                    .ok());
    EXPECT_TRUE(ReturnCompletion(session).record({order, QStringLiteral("20261217"), QStringLiteral("단순변심"), head(QStringLiteral("BILLNO")),
                                           gsUserId})
                    .ok());
    EXPECT_EQ(lookupRows(session.store, everySale),
              (QStringList{QStringLiteral("26-12-17 -69000/0/-69000/0"), QStringLiteral("26-12-15 69000/0/69000/0")}));
    EXPECT_EQ(lookupRows(session.store, refundDay), QStringList{QStringLiteral("26-12-17 -69000/0/-69000/0")});
    EXPECT_EQ(statusRows(session.store), (QStringList{QStringLiteral("26-12-17 취소 -69000"), QStringLiteral("26-12-15 판매 69000")}));
}

TEST_F(CardCheckoutTest, RefusedAndUnansweredCardsAddNothing)
{
    open(50000);
    for (const char* amount : {"1,004", "1,005"}) {
        SCOPED_TRACE(amount);
        sink.clear();
        // The card service's answer is handed back before the press stores anything.
        logic.setKeyIn(QString::fromLatin1(amount));
        const Outcome answer = logic.tender(1);
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(logic.next(), Checkout::Step::Resume);
        EXPECT_EQ(settle(logic, answer), Checkout::Step::Stored);
        EXPECT_EQ(sink.shown.size(), 1);
        // Never a card number in the clear.
        EXPECT_FALSE(sink.shown.at(0).text.contains(QRegularExpression(QStringLiteral("\\d{10}")))) << qPrintable(sink.shown.at(0).text);
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    }
}

TEST_F(CardCheckoutTest, AnApprovalThatCannotBeStoredStaysInTheGridAndInTheJournalUntilTheNextStore)
{
    open(50000);
    exec(QStringLiteral("ALTER TABLE S_ADJUST RENAME TO S_ADJUST_AWAY"));
    sink.clear();
    EXPECT_EQ(key(QStringLiteral("20,000"), 1), Checkout::Step::StoreFailed);
    ASSERT_EQ(logic.rows().size(), 1);
    const QString appNo = logic.rows().at(0).text(paycol::AppNo);
    bool named = false;
    for (const ShownMessage& m : sink.shown)
        named = named || (m.text.contains(appNo) && m.text.contains(QStringLiteral("20,000")));
    EXPECT_TRUE(named);
    EXPECT_EQ(PaymentJournal().leftovers().size(), 1);
    exec(QStringLiteral("ALTER TABLE S_ADJUST_AWAY RENAME TO S_ADJUST"));

    // The terminal started again: the journal stores the line once, and the checkout finds it.
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("APPNO = ?"), {appNo}), 1);
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

TEST_F(CardCheckoutTest, ACardThatPaysEverythingButCannotBeStoredCompletesOnceTheDatabaseAnswers)
{
    open(50000);
    exec(QStringLiteral("ALTER TABLE S_ADJUST RENAME TO S_ADJUST_AWAY"));
    EXPECT_EQ(key(QStringLiteral("50,000"), 1), Checkout::Step::StoreFailed);
    EXPECT_TRUE(logic.completionDue());
    // Still lost: another press stores nothing and charges nothing.
    EXPECT_EQ(press(1), Checkout::Step::StoreFailed);
    ASSERT_EQ(logic.rows().size(), 1);
    exec(QStringLiteral("ALTER TABLE S_ADJUST_AWAY RENAME TO S_ADJUST"));

    EXPECT_EQ(press(1), Checkout::Step::Completed);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

TEST_F(CardCheckoutTest, AServerLostRightAfterAnApprovalEndsNothingAndTheSameCheckoutCompletesWhenItAnswers)
{
    if (!onPostgres())
        GTEST_SKIP() << "a server to lose; on SQLite the failing statements above stand for it";
    db::keepUnwrittenErrorRows(true);  // as the terminal starts
    open(50000);
    {
        ServerKiller killer;
        // Lost while the card company answers: the hold before the call was taken.
        struct LostDuringTheCall : VanTransport {
            std::function<void()> lose;
            VanReply exchange(const QByteArray& request) override
            {
                const VanReply reply = LibraryTransport().exchange(request);
                if (const auto then = std::exchange(lose, nullptr))
                    then();
                return reply;
            }
        } lostDuringTheCall;
        lostDuringTheCall.lose = [&killer] { killer.loseServer(true); };
        setVanTransport(&lostDuringTheCall);
        sink.clear();
        EXPECT_EQ(key(QStringLiteral("50,000"), 1), Checkout::Step::StoreFailed);
        setVanTransport(nullptr);
        EXPECT_EQ(terminated, 0);
        ASSERT_FALSE(sink.shown.isEmpty());
        EXPECT_EQ(sink.shown.at(0).text, kConnectionLostText);
        for (const ShownMessage& m : sink.shown)
            EXPECT_FALSE(m.text.contains(QStringLiteral("server"))) << m.text.toStdString();
        EXPECT_EQ(PaymentJournal().leftovers().size(), 1);
        // Still out of reach: the clerk is told again, nothing is charged again.
        sink.clear();
        EXPECT_EQ(press(1), Checkout::Step::StoreFailed);
        ASSERT_FALSE(sink.shown.isEmpty());
        EXPECT_EQ(sink.shown.at(0).text, kConnectionLostText);
        EXPECT_EQ(logic.rows().size(), 1);
        killer.answer();
    }
    sink.clear();
    EXPECT_EQ(press(1), Checkout::Step::Completed);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    EXPECT_GE(count(QStringLiteral("C_ERROR")), 1);  // the kept rows, written once it answered
}

TEST_F(CardCheckoutTest, AServerLostBetweenTheLastLineAndTheCompletionKeepsNeitherAndTheJournalHoldsTheCard)
{
    if (!onPostgres())
        GTEST_SKIP() << "a server to lose";
    db::keepUnwrittenErrorRows(true);
    open(50000);
    {
        ServerKiller killer;
        // The card that pays everything is stored with the completion in one unit: the server goes
        // just before the completion's head is written.
        db::setStatementHook([&killer](db::StatementTarget target, const QString& sql, const SqlParams&) {
            if (target == db::StatementTarget::Main && sql.startsWith(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM")))
                killer.loseServer(true);
        });
        sink.clear();
        EXPECT_EQ(key(QStringLiteral("50,000"), 1), Checkout::Step::StoreFailed);
        db::setStatementHook(nullptr);
        const auto lost = std::count_if(sink.shown.cbegin(), sink.shown.cend(),
                                        [](const ShownMessage& m) { return m.text == kConnectionLostText; });
        EXPECT_EQ(lost, 1);
        EXPECT_EQ(PaymentJournal().leftovers().size(), 1);
        EXPECT_EQ(logic.rows().size(), 1);
        EXPECT_TRUE(logic.billNo().isEmpty());
        killer.answer();
    }
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    EXPECT_EQ(head(QStringLiteral("STATNM || COALESCE(BILLNO, '')")), QString());
    sink.clear();
    EXPECT_EQ(press(1), Checkout::Step::Completed);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
    EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

// Another terminal holds past the set wait what the paying press needs: the bill counter or the
// order's head (on SQLite either locks the whole database). The press waits once, stores nothing
// and tells the wait once; cash is given back to the box, a card approval stays in the grid and the
// journal. On SQLite the hold before the card call meets the lock already: nothing is charged.
// Let go, the next press completes the sale once, with one card call in all.
TEST_F(CardCheckoutTest, APaymentThatWaitsOutAnothersLockWaitsOnceStoresNothingAndCompletesOnTheNextPress)
{
    constexpr int kWaitMs = 2000;
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.lockWaitMs = kWaitMs;
    db::configure(cfg);
    CountingCardService cards;
    const struct {
        const char* name;
        const char* hold;
        int button;
    } cases[] = {
        {"bill counter, cash", "UPDATE C_BILLNO SET BILLSEQB = BILLSEQB", 2},
        {"bill counter, card", "UPDATE C_BILLNO SET BILLSEQB = BILLSEQB", 1},
        {"order head, cash", "UPDATE S_ORDERHEAD SET CUSTNAME = CUSTNAME WHERE ORDSEQ = '001'", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM S_ADJUST"));
        exec(QStringLiteral("DELETE FROM C_BILLNO"));
        exec(QStringLiteral("INSERT INTO C_BILLNO (COMPANY, YYYY, STORECD, BILLSEQA, BILLSEQB) VALUES ('01', '6', '01', 'A', '0000')"));
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '', BILLNO = NULL"));
        const int callsBefore = cards.calls();
        Checkout checkout{session};
        ASSERT_TRUE(checkout.setup(summaryOf(50000)).ok());

        OtherConnection other(QStringLiteral("lock_holder"));
        ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
        ASSERT_TRUE(other.db().transaction());
        ASSERT_TRUE(other.exec(QString::fromUtf8(c.hold))) << qPrintable(other.lastError());
        sink.clear();
        QElapsedTimer waited;
        waited.start();
        checkout.setKeyIn(QStringLiteral("50,000"));
        EXPECT_EQ(settle(checkout, checkout.tender(c.button)), Checkout::Step::StoreFailed);
        const qint64 elapsed = waited.elapsed();
        EXPECT_TRUE(other.db().rollback());
        const bool card = c.button == 1;
        EXPECT_GE(elapsed, kWaitMs * 9 / 10);
        // On SQLite the approval's error row goes to the same file, and waits its own turn.
        if (onPostgres() || !card) {
            EXPECT_LT(elapsed, kWaitMs * 3 / 2);
        }

        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
        EXPECT_EQ(head(QStringLiteral("STATNM || COALESCE(BILLNO, '')")), QString());
        const bool charged = card && onPostgres();
        EXPECT_EQ(cards.calls() - callsBefore, charged ? 1 : 0);
        EXPECT_EQ(checkout.rows().size(), charged ? 1 : 0);
        EXPECT_EQ(PaymentJournal().leftovers().size(), charged ? 1 : 0);
        EXPECT_EQ(checkout.keyIn(), charged ? QStringLiteral("0") : QStringLiteral("50,000"));
        const auto told = [this](const QString& words) {
            return std::count_if(sink.shown.cbegin(), sink.shown.cend(), [&](const ShownMessage& m) { return m.text.contains(words); });
        };
        EXPECT_EQ(told(QStringLiteral("저장되지 않았습니다")), 1);
        EXPECT_EQ(told(QStringLiteral("판매 완료를 저장하지 못했습니다")), 0);
        EXPECT_EQ(told(QStringLiteral("50,000원을 저장하지 못해 받지 않았습니다")), card ? 0 : 1);
        EXPECT_EQ(int(sink.shown.size()), charged || !card ? 2 : 1) << "the wait, and what became of the payment";

        sink.clear();
        if (!charged)
            checkout.setKeyIn(QStringLiteral("50,000"));
        EXPECT_EQ(settle(checkout, checkout.tender(c.button)), Checkout::Step::Completed);
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
        EXPECT_EQ(head(QStringLiteral("STATNM || BILLNO")), QStringLiteral("완료601A0001"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT BILLSEQA || BILLSEQB FROM C_BILLNO")).toString(), QStringLiteral("A0001"));
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
        EXPECT_EQ(cards.calls() - callsBefore, card ? 1 : 0);
    }
}

TEST_F(CheckoutTest, CashThatWouldCompleteTheSaleWhileTheServerIsLostIsRefusedWithOneLossMessage)
{
    if (!onPostgres())
        GTEST_SKIP() << "a server to lose";
    db::keepUnwrittenErrorRows(true);
    open(50000);
    {
        ServerKiller killer;
        killer.loseServer(true);
        sink.clear();
        EXPECT_EQ(key(QStringLiteral("50,000"), 2), Checkout::Step::StoreFailed);
        const auto lost = std::count_if(sink.shown.cbegin(), sink.shown.cend(),
                                        [](const ShownMessage& m) { return m.text == kConnectionLostText; });
        EXPECT_EQ(lost, 1);
        EXPECT_TRUE(logic.rows().isEmpty());  // not kept, and told so
        EXPECT_EQ(logic.keyIn(), QStringLiteral("50,000"));
        killer.answer();
    }
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
    EXPECT_EQ(key(QStringLiteral("50,000"), 2), Checkout::Step::Completed);
}

TEST_F(CardCheckoutTest, AnApprovalWhoseErrorRowsCannotBeWrittenEndsNothingAndTheRowsWaitBesideTheJournal)
{
    db::keepUnwrittenErrorRows(true);  // as the terminal starts
    open(50000);
    exec(QStringLiteral("ALTER TABLE S_ADJUST RENAME TO S_ADJUST_AWAY"));
    refuseErrorRows(true);
    sink.clear();
    EXPECT_EQ(key(QStringLiteral("20,000"), 1), Checkout::Step::StoreFailed);
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(logic.rows().size(), 1);
    EXPECT_EQ(QFileInfo(db::errorJournalPath()).dir(), QFileInfo(PaymentJournal().path()).dir());
    const qsizetype kept = linejournal::unmarkedIn(db::errorJournalPath(), QStringLiteral("written")).size();
    // The failed store's row and the checkout's own report of the approval.
    EXPECT_GE(kept, 2);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);

    exec(QStringLiteral("ALTER TABLE S_ADJUST_AWAY RENAME TO S_ADJUST"));
    refuseErrorRows(false);
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), kept);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'frmSale10 : cmdPOSRun'")), 1);
    EXPECT_TRUE(linejournal::unmarkedIn(db::errorJournalPath(), QStringLiteral("written")).isEmpty());
}

}  // namespace

namespace {

// 잔금 is what the lines leave owed; the box proposes it after every stored partial tender and
// keeps a refused line's amount for the clerk to press again.
TEST_F(CheckoutTest, TheBalanceShowsWhatIsStillOwedAndTheBoxProposesIt)
{
    const struct {
        const char* name;
        const char* keyed;  // nothing: as the box stands
        int button;         // -1: only typed
        bool refused;       // the server refuses the line
        const char* box;
        const char* owed;
    } steps[] = {
        {"opened", nullptr, -1, false, "440,000", "440,000"},
        {"typing pays nothing", "100,000", -1, false, "100,000", "440,000"},
        {"cash 200,000 stored", "200,000", 2, false, "240,000", "240,000"},
        {"a cash line the server refuses", "100,000", 2, true, "100,000", "240,000"},
        {"a transfer stored", "40,000", 3, false, "200,000", "200,000"},
    };
    open(440000);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.keyed)
            logic.setKeyIn(QString::fromUtf8(s.keyed));
        if (s.button >= 0) {
            refuseWrites(QStringLiteral("S_ADJUST"), QStringLiteral("INSERT"), s.refused);
            EXPECT_EQ(press(s.button), s.refused ? Checkout::Step::StoreFailed : Checkout::Step::Stored);
            refuseWrites(QStringLiteral("S_ADJUST"), QStringLiteral("INSERT"), false);
        }
        EXPECT_EQ(logic.keyIn(), QString::fromUtf8(s.box));
        EXPECT_EQ(logic.balanceText(), QString::fromUtf8(s.owed));
    }
    EXPECT_EQ(key(QStringLiteral("200,000"), 2), Checkout::Step::Completed);
    EXPECT_EQ(logic.balanceText(), QStringLiteral("0"));
}

// The lines are stored alone when the completion with them fails; the completion is then not
// run a second time in the same press, so its failure is told once.
TEST_F(CheckoutTest, ACompletionThatFailsWithTheLastLineIsToldOnce)
{
    const struct {
        const char* name;
        std::function<void(bool)> breakIt;
    } cases[] = {
        {"the roster refuses its stamp", [](bool on) { refuseWrites(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("UPDATE"), on); }},
        {"the bill counter unreadable",
         [this](bool on) {
             exec(on ? QStringLiteral("ALTER TABLE C_BILLNO RENAME TO C_BILLNO_AWAY") : QStringLiteral("ALTER TABLE C_BILLNO_AWAY RENAME TO C_BILLNO"));
         }},
    };
    exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME, G2BSTATE)"
                        " VALUES ('01', '2026', 'W', '01', '001', 7, '김하늘', '0')"));
    session.order.g2bSeq = 7;
    session.order.g2bYear = QStringLiteral("2026");
    session.order.g2bSeason = QStringLiteral("W");
    session.order.schoolCd = QStringLiteral("001");
    open(10000);
    bool first = true;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.breakIt(true);
        sink.clear();
        EXPECT_EQ(key(first ? QStringLiteral("10,000") : QStringLiteral("0"), 2), Checkout::Step::StoreFailed);
        first = false;
        c.breakIt(false);
        ASSERT_EQ(sink.shown.size(), 2);
        EXPECT_EQ(sink.shown.at(0).text, gfDbFailureText(DbFailure::Statement));
        EXPECT_TRUE(sink.shown.at(1).text.startsWith(QStringLiteral("판매 완료를 저장하지 못했습니다.")));
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 1);
        EXPECT_EQ(head(QStringLiteral("STATNM || COALESCE(BILLNO, '')")), QString());
    }
    sink.clear();
    EXPECT_EQ(key(QStringLiteral("0"), 2), Checkout::Step::Completed);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT G2BSTATE || BILLNO FROM C_G2B_STUDENT")).toString(), QStringLiteral("1601A0001"));
}

}  // namespace
