#include "checkout.h"
#include "collection.h"
#include "owedreceipts.h"
#include "paymentjournal.h"
#include "salereceipt.h"
#include "salescreenfixture.h"

#include "frmg2bcheck.h"
#include "frmsale10.h"
#include "receiptfile.h"
#include "tenderpad.h"
#include "testhome.h"

#include <QFile>

namespace {

// Shop 01 with sale 20261210/001 (bill 601A0001, a receivable of 30,000 on line 2) and an open
// order 20261215/002 of 김하늘 on the checkout; receipts go into a file.
class OwedReceiptsTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
        gsCompany = QStringLiteral("01");
        gsUserId = QStringLiteral("clerk");
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        addReceivableSale();
        session.order.clear();
        session.order.ordDt = QStringLiteral("20261215");
        session.order.ordSeq = QStringLiteral("002");
        session.order.custName = QStringLiteral("김하늘");
        session.order.posOrder = true;
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, STATNM)"
                            " VALUES ('01', '01', '20261215', '002', '001', '김하늘', '')"));
    }
    void TearDown() override
    {
        session.printer.comClose();
        TerminalTest::TearDown();
    }

    // The open order paid in full in cash: completed, its receipt not yet printed.
    void completeSale(TerminalSession& at)
    {
        Checkout checkout(at);
        CheckoutSummary summary;
        summary.purchaseTotal = summary.amountDue = 35000;
        summary.processingDate = QStringLiteral("20261215");
        ASSERT_TRUE(checkout.setup(summary).ok());
        checkout.setKeyIn(QStringLiteral("35,000"));
        checkout.tender(2);
        ASSERT_EQ(checkout.next(), Checkout::Step::Completed);
    }
    // What a start of `at` is told, empty when nothing.
    QString told(TerminalSession& at)
    {
        at.store = session.store;
        return OwedReceipts(at.store, at.terminalId).notice().value_or(QString());
    }
    // A collection's card approval of `amount` on the receivable, as the journal keeps it.
    static PaymentJournalEntry collected(const QString& amount)
    {
        PaymentJournalEntry e;
        e.company = QStringLiteral("01");
        e.storeCd = QStringLiteral("01");
        e.ordDt = QStringLiteral("20261210");
        e.ordSeq = QStringLiteral("001");
        e.table = QStringLiteral("S_CREDIT");
        e.cancelledPaySeq = 2;
        e.cells = {QStringLiteral("카드"), amount, QStringLiteral("신한"), QStringLiteral("123456******1234"), QStringLiteral("A1"),
                   QStringLiteral("일시불"), amount, {}, {}, {}, {}, QStringLiteral("Y"), QStringLiteral("261215103000")};
        e.appNo = QStringLiteral("A1");
        return e;
    }
    QStringList owed()
    {
        return column(QStringLiteral("SELECT ORDDT || '/' || ORDSEQ || '/' || CAST(PAYSEQ AS VARCHAR(5)) FROM S_RECEIPTOWED"
                                     " ORDER BY ORDDT, ORDSEQ, PAYSEQ"));
    }

    TestHome home;
};

// A sale completed and committed, the terminal killed before its receipt printed: the next start
// on the same machine is told once which bill to print again; another machine's terminal, alive
// and printing, is not.
TEST_F(OwedReceiptsTest, ASaleCompletedButNeverPrintedIsToldOnceAtTheNextStartOfThisTerminal)
{
    completeSale(session);
    EXPECT_EQ(owed(), QStringList{QStringLiteral("20261215/002/0")});
    EXPECT_EQ(told(session), QString());  // its own session prints it still

    // Another machine's terminal owes it: nothing for this one.
    exec(QStringLiteral("UPDATE S_RECEIPTOWED SET TERMINAL = 'till-2:0badf00d:77:1'"));
    TerminalSession restarted;
    EXPECT_EQ(told(restarted), QString());
    // This terminal's copy that died: the same machine, user and base folder, another process.
    const QString deadCopy = restarted.terminalId.section(QLatin1Char(':'), 0, 1) + QStringLiteral(":999999:1");
    exec(QStringLiteral("UPDATE S_RECEIPTOWED SET TERMINAL = ?"), {deadCopy});

    const QString notice = told(restarted);
    EXPECT_TRUE(notice.contains(QStringLiteral("[재발행]"))) << qPrintable(notice);
    EXPECT_TRUE(notice.contains(QStringLiteral("판매  전표No 601A0001  고객 김하늘"))) << qPrintable(notice);
    EXPECT_EQ(told(restarted), QString());  // told once

    // Not printed by the restarted copy either, and it died too: the start after it tells again.
    // The reprint of the sale settles it.
    exec(QStringLiteral("UPDATE S_RECEIPTOWED SET TERMINAL = ?"), {deadCopy});
    TerminalSession third;
    EXPECT_TRUE(told(third).contains(QStringLiteral("601A0001")));
    ReprintRequest request;
    request.key = {QStringLiteral("20261215"), QStringLiteral("002")};
    request.billNo = QStringLiteral("601A0001");
    request.schoolCd = QStringLiteral("001");
    ASSERT_TRUE(SaleReprint(session).reprint(request, {}).ok());
    EXPECT_EQ(owed(), QStringList());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(OwedReceiptsTest, ASaleKeyedInByHandOwesNoReceipt)
{
    session.order.posOrder = false;
    completeSale(session);
    EXPECT_EQ(owed(), QStringList());
}

// A collection's completion owes its receipt until the printer took it.
TEST_F(OwedReceiptsTest, ACollectionOwesItsReceiptUntilItIsPrinted)
{
    for (const bool printerWorks : {true, false}) {
        SCOPED_TRACE(printerWorks);
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
        session.store.prtType = printerWorks ? QStringLiteral("C") : QStringLiteral("T");
        sink.clear();
        Collection logic(session, CollectionOrigin::ReceivableList);
        logic.setup({QStringLiteral("601A0001"), QStringLiteral("한빛중"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"),
                     30000, QStringLiteral("20261210"), QStringLiteral("001"), 2});
        logic.setKeyIn(QStringLiteral("30,000"));
        const Outcome reported = logic.tender(2);
        for (const Outcome& n : logic.notices())
            gsShowOutcome(n);
        gsShowOutcome(reported);
        ASSERT_EQ(logic.next(), Collection::Step::Completed);
        EXPECT_EQ(owed(), printerWorks ? QStringList() : QStringList{QStringLiteral("20261210/001/2")});
        EXPECT_EQ(sink.numbers(), printerWorks ? QList<int>() : QList<int>{8056});
    }
    TerminalSession restarted;
    // The terminal died with it owed: its next copy runs in another process.
    exec(QStringLiteral("UPDATE S_RECEIPTOWED SET TERMINAL = ?"),
         {restarted.terminalId.section(QLatin1Char(':'), 0, 1) + QStringLiteral(":999999:1")});
    EXPECT_TRUE(told(restarted).contains(QStringLiteral("미수금 입금  전표No 601A0001  고객 김하늘")));
}

// A collection's approval that reached the table only from the journal, at the next start: when
// it covers the receivable, the collection was complete and its receipt is owed; a part is not.
TEST_F(OwedReceiptsTest, ACollectionRecoveredFromTheJournalIsToldWhenItCoversTheReceivable)
{
    for (const auto& [amount, toldOf] : {std::pair{QStringLiteral("10,000"), false}, std::pair{QStringLiteral("30,000"), true}}) {
        SCOPED_TRACE(amount.toStdString());
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        PaymentJournal journal;
        PaymentJournalEntry e = collected(amount);
        ASSERT_TRUE(journal.append(e));
        TerminalSession restarted;
        ASSERT_TRUE(gfStorePaymentJournal());
        EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 1);
        const QString notice = told(restarted);
        EXPECT_EQ(notice.contains(QStringLiteral("미수금 입금  전표No 601A0001  고객 김하늘")), toldOf) << qPrintable(notice);
        EXPECT_EQ(told(restarted), QString());
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The checkout's window: a receipt that reached the printer leaves nothing owed; one the printer
// refused stays owed.
class OwedReceiptsScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("receipt.bin")));
        session.printer.setEndWait(0);
        SaleScreenTest::SetUp();
        sale = openDay();
        ASSERT_NE(sale, nullptr);
    }
    // Rings up a sale and pays it in cash at the checkout.
    void sellInCash(const QString& ordSeq)
    {
        ringUp(sale, QStringLiteral("한빛중"), ordSeq);
        QTimer::singleShot(0, [] { payInCash(); });
        sale->cmdBotBtn_Click(3);
    }
    static void payInCash()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
            QTimer::singleShot(0, [] { payInCash(); });
            QTest::mouseClick(check->lblFExit1, Qt::LeftButton);
            return;
        }
        auto* checkout = qobject_cast<frmSale10*>(modal);
        ASSERT_TRUE(checkout);
        checkout->pad->txtKeyIn->setText(amountText(checkout->logic().amountDue()));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    }

    TestHome home;
    frmSale01* sale = nullptr;
};

TEST_F(OwedReceiptsScreen, ThePrintedReceiptLeavesNothingOwedAndARefusedOneStays)
{
    sellInCash(QStringLiteral("001"));
    EXPECT_TRUE(QFile::exists(home.filePath(QStringLiteral("receipt.bin"))));
    EXPECT_EQ(count(QStringLiteral("S_RECEIPTOWED")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());

    session.store.prtType = QStringLiteral("T");  // no printer kind this terminal knows
    sellInCash(QStringLiteral("002"));
    EXPECT_EQ(sink.numbers(), QList<int>{8056});
    EXPECT_EQ(count(QStringLiteral("S_RECEIPTOWED")), 1);
}

}  // namespace
