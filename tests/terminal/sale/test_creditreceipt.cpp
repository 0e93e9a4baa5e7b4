/*
 * Drives the completion of a receivable collection against the test database and a receipt file,
 * with a plain struct in place of the collection window. collect() runs the two steps in the order
 * they need: gsCreditCompletePrint decides, settles and prints, and only a Completed answer leads
 * to gsCreditCompleted, which closes the window. The tests then read the traces left behind: the
 * FINISHYN flags in S_ADJUST, the receipt text, the window's call counters and the messages in the
 * sink. The line is settled before the slip is printed, so a failed print does not undo the
 * settlement.
 */
#include "creditreceipt.h"
#include "cp949.h"
#include "receiptprinter.h"
#include "saleentry.h"
#include "terminalfixture.h"

#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QFile>

namespace {


SlipPayment pay(const char* name, qint64 amt, const char* type = "", const char* info = "", const char* appNo = "",
                const char* gita = "")
{
    return SlipPayment{QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(info), QString::fromUtf8(appNo),
                       QString::fromUtf8(gita), amt};
}

// Stands in for the collection windows: the values they will hand over, and what is done to them.
struct StandInWindow : CollectionWindow {
    QString bill = QStringLiteral("6010A0001");
    QString due = QStringLiteral("30,000");
    QList<SlipPayment> rows;
    QString dt = QStringLiteral("20261215");
    QString seq = QStringLiteral("001");
    // The number comes padded with blanks and must still select the line with PAYSEQ 2.
    QString payseq = QStringLiteral(" 2 ");
    int closed = 0;
    int resets = 0;
    int refreshes = 0;

    QString billText() const override { return bill; }
    QString amountToCollect() const override { return due; }
    QList<SlipPayment> payments() const override { return rows; }
    QString ordDt() const override { return dt; }
    QString ordSeq() const override { return seq; }
    QString paySeq() const override { return payseq; }
    void closeWindow() override { ++closed; }
    void resetSaleScreen() override { ++resets; }
    void refreshReceivableList() override { ++refreshes; }
};

// A completed sale of 20261215/001 for school 001 whose line 2 is a receivable of 30,000.
class CreditReceiptTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
        session.store.storeCd = QStringLiteral("01");
        session.store.storeFullName = QStringLiteral("퀠모교복 본점");
        session.store.storeNo = QStringLiteral("123-45-67890");
        session.store.storeAddres = QStringLiteral("서울 중구");
        session.store.storeCeo = QStringLiteral("홍길동");
        session.store.storeTel = QStringLiteral("02-123-4567");
        session.store.bankName = QStringLiteral("국민은행");
        session.store.depositor = QStringLiteral("홍길동");
        session.store.accNo = QStringLiteral("123-456-789");
        session.store.remark = QStringLiteral("교환은 7일 이내");
        // With this false, a completed collection refreshes the receivable list; with true, it
        // resets the sale screen instead and clears the flag.
        session.order.saleBusy = false;
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO)"
                            " VALUES ('01', '01', '20261215', '001', '001', '완료', '6010A0001')"));
        for (int seq : {1, 2})
            exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                                " VALUES ('01', '01', '20261215', '001', ?, ?, 30000, 30000, 'N')"),
                 {seq, seq == 1 ? QStringLiteral("현금") : QStringLiteral("미수금")});
        // One notice valid whenever the test runs, one long past, one of another school.
        exec(QStringLiteral("INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) VALUES"
                            " ('01', '001', '001', '2000-01-01', '2000-12-31', '지난 공지'),"
                            " ('01', '001', '002', '2000-01-01', '2999-12-31', '명찰은 2주 후'),"
                            " ('01', '002', '001', '2000-01-01', '2999-12-31', '다른 학교')"));
    }
    void TearDown() override
    {
        session.printer.comClose();
        session.order.saleBusy = false;
        TerminalTest::TearDown();
    }
    QString receiptPath() const { return home.filePath(QStringLiteral("receipt.bin")); }
    QString printed() const { return printedText(receiptPath()); }
    QStringList finished() { return column(QStringLiteral("SELECT FINISHYN FROM S_ADJUST ORDER BY PAYSEQ")); }
    // What a collection window does after a payment step: the completion, what it reported, then
    // the close once it is complete.
    CreditCompletion collect(StandInWindow& w)
    {
        CreditCompletion how = CreditCompletion::NotComplete;
        gsShowOutcome(gsCreditCompletePrint(session, w, &how));
        // NotComplete and Failed both leave the window open, so a payment can be added and the
        // same window collected again.
        if (how == CreditCompletion::Completed)
            gsCreditCompleted(session, w);
        return how;
    }

    TestHome home;
};

// The literal is split after \x1b because a hex escape takes in every hex digit that follows:
// written in one piece, the d would become part of the number.
const QString kEnd = QStringLiteral("\x1b" "d\x04" "\x1b" "d\x04" "\x1b" "i");

// The same window is collected twice. At first 10,000 of 30,000 is paid, which is not enough; the
// card row then brings the sum to exactly 30,000.
TEST_F(CreditReceiptTest, CollectionCompletesWhenPaymentsCoverTheAmount)
{
    StandInWindow w;
    w.rows << pay("현금", 10000, "미발행");
    EXPECT_EQ(collect(w), CreditCompletion::NotComplete);
    EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(w.closed, 0);

    w.rows << pay("카드", 20000, "BC", "1234", "77", "00");
    EXPECT_EQ(collect(w), CreditCompletion::Completed);
    EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("Y")}));
    // Each amount line fills 42 columns, with a Hangul syllable counted as two: 받을금액 takes 8, the
    // gaps 22 and 6, and 30,000 takes 6. A changed width on the slip has to be carried through
    // these sp() counts.
    const QString text = gfSlipShopHeader(SlipShop::fromContext(session.store)) + crlf({
        QStringLiteral("[판매일] 2026.12.15 10:30") + sp(1),
        sp(7) + QStringLiteral("6010A0001"),
        kRule,
        QStringLiteral("받을금액") + sp(22) + sp(6) + QStringLiteral("30,000"),
        QStringLiteral("받은금액") + sp(12) + sp(6) + QStringLiteral("현금") + sp(6) + QStringLiteral("10,000"),
        sp(20) + sp(6) + QStringLiteral("카드") + sp(6) + QStringLiteral("20,000"),
        kRule,
        QStringLiteral("현금:") + sp(5) + sp(26) + QStringLiteral("10,000"),
        kDash,
        QStringLiteral("카드:") + sp(5) + sp(16) + QStringLiteral("(00)") + sp(6) + QStringLiteral("20,000"),
        QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("BC") + sp(28),
        QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("1234") + sp(26),
        QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("77") + sp(28),
    });
    const QString footer = crlf({kRule, QStringLiteral("교환은 7일 이내"), kRule, QStringLiteral("명찰은 2주 후")});
    EXPECT_EQ(printed(), text + QStringLiteral("\r\n") + footer + kEnd);
    EXPECT_EQ((QList<int>{w.closed, w.resets, w.refreshes}), (QList<int>{1, 0, 1}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CreditReceiptTest, PaymentsThatDoNotCoverTheAmountChangeNothing)
{
    // The cancelled card nets out: 30,000 - 30,000 + 10,000 leaves 10,000. Rows whose name is
    // empty or blank are skipped, so only 1 counts in the third case. In the last, due holds a
    // letter O; if the failed parse were taken as 0, the 30,000 paid would cover it.
    struct Case {
        const char* name;
        QList<SlipPayment> rows;
        const char* due;
    } cases[] = {
        {"nothing paid", {}, "30,000"},
        {"a card cancelled again", {pay("카드", 30000), pay("카드취소", -30000), pay("현금", 10000)}, "30,000"},
        {"a row without a name does not count", {pay("", 30000), pay(" ", 30000), pay("현금", 1)}, "30,000"},
        {"an amount that cannot be read", {pay("현금", 30000)}, "3O,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInWindow w;
        w.rows = c.rows;
        w.due = QString::fromUtf8(c.due);
        EXPECT_EQ(collect(w), CreditCompletion::NotComplete);
        EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
        EXPECT_EQ(w.closed + w.resets + w.refreshes, 0);
    }
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CreditReceiptTest, RestBookedAgainAsReceivableLeavesTheLineOpen)
{
    StandInWindow w;
    w.rows << pay("현금", 10000, "미발행") << pay("미수금", 25000);  // more than due also completes
    session.order.saleBusy = true;  // collected from the sale screen
    EXPECT_EQ(collect(w), CreditCompletion::Completed);
    EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_TRUE(printed().contains(crlf({QStringLiteral("미수금:") + sp(3) + sp(26) + QStringLiteral("25,000"),
                                         QStringLiteral("[은행/예금주] 국민은행 / 홍길동") + sp(11)})));
    EXPECT_FALSE(session.order.saleBusy);
    EXPECT_EQ((QList<int>{w.closed, w.resets, w.refreshes}), (QList<int>{1, 1, 0}));
}

TEST_F(CreditReceiptTest, PrinterMissingStillSettlesAndCloses)
{
    session.store.prtType = QStringLiteral("T");
    StandInWindow w;
    w.rows << pay("현금", 30000, "미발행");
    // The refusal comes back to the window, still open, which shows it and then closes.
    CreditCompletion how = CreditCompletion::NotComplete;
    // The call is made without collect() to look between the two steps: the refusal is only
    // returned, and neither the sink nor the window has been touched yet.
    const Outcome r = gsCreditCompletePrint(session, w, &how);
    EXPECT_EQ(how, CreditCompletion::Completed);
    EXPECT_EQ(r.message, 8056);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(w.closed, 0);
    EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("Y")}));
    EXPECT_TRUE(printed().isEmpty());

    exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N'"));
    EXPECT_EQ(collect(w), CreditCompletion::Completed);
    EXPECT_EQ(sink.numbers(), QList<int>{8056});
    EXPECT_EQ(w.closed, 1);
}

TEST_F(CreditReceiptTest, FailedDatabaseStepKeepsTheWindowOpen)
{
    StandInWindow w;
    w.rows << pay("현금", 30000, "미발행");

    // The notice cannot be read: the settlement stands, nothing is printed.
    exec(QStringLiteral("ALTER TABLE C_SCHOOLNOTICE RENAME TO C_SCHOOLNOTICE_GONE"));
    // The flag is written before the notice is read and is not rolled back, so Failed can go
    // together with a line at Y.
    EXPECT_EQ(collect(w), CreditCompletion::Failed);
    EXPECT_EQ(finished(), (QStringList{QStringLiteral("N"), QStringLiteral("Y")}));
    EXPECT_EQ(sink.shown.size(), 1);  // the database error, once

    // The settlement cannot be written: nothing else happens.
    sink.clear();
    // The notice table gets its name back first, so the next failure can only come from S_ADJUST.
    exec(QStringLiteral("ALTER TABLE C_SCHOOLNOTICE_GONE RENAME TO C_SCHOOLNOTICE"));
    exec(QStringLiteral("ALTER TABLE S_ADJUST RENAME TO S_ADJUST_GONE"));
    EXPECT_EQ(collect(w), CreditCompletion::Failed);
    EXPECT_EQ(sink.shown.size(), 1);
    // The checks above are EXPECTs, which carry on after a mismatch, so this rename is still
    // reached when one of them fails.
    exec(QStringLiteral("ALTER TABLE S_ADJUST_GONE RENAME TO S_ADJUST"));

    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(w.closed + w.resets + w.refreshes, 0);
}

}  // namespace
