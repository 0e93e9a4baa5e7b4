/*
 * Drives the refund window through its own widgets, from a sale paid partly by card and partly in
 * cash to the rows the refund leaves in the database. The fixture rings up and pays that sale
 * before each test, and onRefund then opens the lookup and the refund window and hands both to the
 * test body. Because modal windows block the call that opens them, each next step is queued with a
 * zero timer before the click that opens the window. The tests compare the marks on the screen
 * with S_ADJUST, S_ORDERHEAD and S_RETURN, often over several visits, since what one visit stores
 * is what the next one loads.
 */
#include "salescreenfixture.h"

#include "cp949.h"
#include "frmg2bcheck.h"
#include "frmreturn.h"
#include "frmreturn05.h"
#include "frmsale10.h"
#include "paymentjournal.h"
#include "receiptprinter.h"
#include "saleentry.h"
#include "tenderpad.h"
#include "testhome.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <functional>

namespace {

// A path given at build time wins. Otherwise the library is looked for relative to the test
// binary, so the current working directory does not matter.
QString simulatorPath()
{
#ifdef QUELMO_VANSIM_PATH
    return QStringLiteral(QUELMO_VANSIM_PATH);
#else
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/vansim/libquelmo-vansim.so"))
        .absoluteFilePath();
#endif
}

// The demonstration shop with its cards through the simulator and its receipts into a file, and
// one sale to O'Neil paid 200,000 by card and the rest in cash.
class RefundScreen : public SaleScreenTest {
protected:
    // The ini values are written before the base SetUp, so they are in place for anything started
    // there. The later steps depend on each other: the day is opened, the goods are rung up, and
    // only then can the sale be paid.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Stops at once with the path in the message when the simulator has not been built,
        // instead of failing later in the card payment.
        ASSERT_TRUE(QFileInfo::exists(simulatorPath())) << qPrintable(simulatorPath());
        home.setIni(QStringLiteral("VAN/LIBRARY"), simulatorPath());
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), receiptPath());
        session.printer.setEndWait(0);
        SaleScreenTest::SetUp();
        sale = openDay();
        ASSERT_NE(sale, nullptr);
        ringUp(sale, QStringLiteral("한빛중"));
        // Queued before the click, because cmdBotBtn_Click does not return until the payment
        // windows are closed. The queued call runs inside their event loop, and the assertions
        // after the click already see the finished sale.
        QTimer::singleShot(0, [this] { pay(); });
        sale->cmdBotBtn_Click(3);
        ASSERT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QStringLiteral("완료"));
        ASSERT_EQ(count(QStringLiteral("S_ADJUST")), 2);
        // The total is taken from the stored rows, so the tests can derive the cash part from it
        // without repeating the prices of the goods.
        due = scalar(QStringLiteral("SELECT SUM(APPAMT) FROM S_ADJUST")).toLongLong();
        // Drops whatever was shown while selling, so a test counts only its own messages.
        sink.clear();
    }
    void TearDown() override
    {
        SaleScreenTest::TearDown();
        // The printer wait was set to zero in SetUp, and is put back once the base fixture is
        // down.
        session.printer.setEndWait(1000);
    }
    QString receiptPath() const { return home.path() + QStringLiteral("/receipts.prn"); }

    // Runs once or twice: if the check window comes up first, it is closed and the function queues
    // itself again to find the checkout window behind it.
    void pay()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
            // Must be queued before the click, which hands control back to the code that opens the
            // checkout window.
            QTimer::singleShot(0, [this] { pay(); });
            QTest::mouseClick(check->lblFExit1, Qt::LeftButton);
            return;
        }
        auto* checkout = qobject_cast<frmSale10*>(modal);
        ASSERT_TRUE(checkout);
        // Read before the card payment, so that amount - 200000 is the cash remainder. The goods
        // must therefore cost more than 200,000.
        const qint64 amount = checkout->logic().amountDue();
        checkout->pad->txtKeyIn->setText(QStringLiteral("200,000"));
        QTest::mouseClick(checkout->cmdPOSRun[1], Qt::LeftButton);
        checkout->pad->txtKeyIn->setText(amountText(amount - 200000));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    }

    // The lookup from the sale screen's "반 품" with the sale picked, then the refund screen from its
    // "반품/환불"; `act` runs on the refund screen, which is closed by "X" afterwards if still open.
    void onRefund(const std::function<void(frmReturn05*, frmReturn*)>& act)
    {
        // An ASSERT inside a lambda leaves only that lambda, so this flag is what shows that the
        // refund window was reached at all.
        bool ran = false;
        // The lambdas capture locals by reference. That holds because the click at the end returns
        // only after the lookup has closed, so the locals outlive both callbacks.
        QTimer::singleShot(0, [&] {
            QPointer<frmReturn> lookup = qobject_cast<frmReturn*>(QApplication::activeModalWidget());
            ASSERT_TRUE(lookup);
            // Closes the lookup even when an ASSERT returns early. Without it the modal loop would
            // never end and the test would hang. The QPointer turns null if the window is deleted
            // first.
            const auto closeLookup = qScopeGuard([&] {
                if (lookup)
                    QTest::mouseClick(lookup->lblFExit1, Qt::LeftButton);
            });
            lookup->txtReturn[0]->setText(QStringLiteral("O'Neil"));
            lookup->cmdChoice_Click(0);
            lookup->GRPSP1_Click(1, 1);
            ASSERT_TRUE(lookup->detailLoaded());
            // The same pattern one level deeper: queued first, then run by the event loop of the
            // refund window that cmdRun_Click opens.
            QTimer::singleShot(0, [&] {
                QPointer<frmReturn05> refund = qobject_cast<frmReturn05*>(QApplication::activeModalWidget());
                ASSERT_TRUE(refund);
                // Visibility is checked as well, because some tests close the window themselves
                // through its resale or end button.
                const auto closeRefund = qScopeGuard([&] {
                    if (refund && refund->isVisible())
                        QTest::mouseClick(refund->lblFExit1, Qt::LeftButton);
                });
                ran = true;
                act(refund, lookup);
            });
            lookup->cmdRun_Click(2);
        });
        QTest::mouseClick(sale->cmdBotBtn[1], Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    // Grid rows count from 1, so 0 can mean that no row has this name. With several rows of one
    // name the first is returned.
    static int rowOf(frmReturn05* refund, const QString& name)
    {
        for (int r = 1; r <= refund->SP2->MaxRows(); ++r)
            if (refund->SP2->text(r, 1) == name)
                return r;
        return 0;
    }
    // One "name:mark" entry per row, top to bottom. A line still to be refunded reads "카드:환불", and
    // one with nothing left to do reads "카드:".
    static QStringList marks(frmReturn05* refund)
    {
        QStringList out;
        for (int r = 1; r <= refund->SP2->MaxRows(); ++r)
            out << refund->SP2->text(r, 1) + QLatin1Char(':') + refund->SP2->text(r, refundcol::Mark);
        return out;
    }
    // One row reads like "1:카드:200000:Y". COALESCE is needed because joining a NULL would make the
    // whole string NULL. Ordered by PAYSEQ, so index 0 is payment 1.
    QStringList stored()
    {
        return column(QStringLiteral("SELECT CAST(PAYSEQ AS VARCHAR(4)) || ':' || PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':'"
                                     " || COALESCE(CANCELGB, '') FROM S_ADJUST ORDER BY PAYSEQ"));
    }

    TestHome home;
    frmSale01* sale = nullptr;
    qint64 due = 0;
};

}  // namespace

TEST_F(RefundScreen, ACardAndCashSaleRefundedInTwoVisitsLosesNothingInBetween)
{
    // The card took 200,000, so a total of 250,000 would leave 50,000 in cash.
    const qint64 cash = due - 200000;
    onRefund([&](frmReturn05* refund, frmReturn*) {
        screenshot(refund, QStringLiteral("refund"));
        EXPECT_EQ(marks(refund), (QStringList{QStringLiteral("카드:환불"), QStringLiteral("현금:환불")}));
        EXPECT_TRUE(refund->Frame2->isVisible());
        EXPECT_FALSE(refund->cmdReSale->isVisible());
        EXPECT_FALSE(refund->cmdReturnEnd->isVisible());
        EXPECT_FALSE(refund->cmdReturn->isVisible());

        // A line before a reason: a notice, nothing else.
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("카드")));
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
        sink.clear();

        QTest::mouseClick(refund->optReturn[1], Qt::LeftButton);
        EXPECT_EQ(refund->reason(), QStringLiteral("제품하자"));
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("카드")));
        EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
        // The refund does not change the card line's amount. It blanks the line's mark and appends
        // a cancel line as a third row.
        EXPECT_EQ(marks(refund), (QStringList{QStringLiteral("카드:"), QStringLiteral("현금:환불"), QStringLiteral("카드취소:")}));
        // The exits stay usable after a refund through the card layer.
        EXPECT_TRUE(refund->cmdExit->isVisible());
        EXPECT_TRUE(refund->lblFExit1->isVisible());
        // One hold exists while the window is open; the check after the visit expects it to be
        // gone.
        EXPECT_EQ(count(QStringLiteral("S_HOLD"), QStringLiteral("PART = 'A1'")), 1);
    });
    // Closed, the window leaves the line it held to any terminal.
    EXPECT_EQ(count(QStringLiteral("S_HOLD")), 0);
    // Closed with one line refunded: the cancel is stored already, and the cash stays to refund.
    ASSERT_EQ(stored().size(), 3);
    // The original keeps its positive amount and is flagged Y, while the cancel is a separate row
    // with the negative amount.
    EXPECT_EQ(stored().at(0), QStringLiteral("1:카드:200000:Y"));
    EXPECT_EQ(stored().at(2), QStringLiteral("3:카드취소:-200000:"));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());

    onRefund([&](frmReturn05* refund, frmReturn*) {
        // The second window is built from the stored rows, so it has to show what the first one
        // showed when it closed.
        EXPECT_EQ(marks(refund), (QStringList{QStringLiteral("카드:"), QStringLiteral("현금:환불"), QStringLiteral("카드취소:")}));
        QTest::mouseClick(refund->optReturn[0], Qt::LeftButton);
        // Clicked in column 2 this time, where the card line was clicked in column 1: the refund
        // starts from either.
        refund->SP2_Click(2, rowOf(refund, QStringLiteral("현금")));
        EXPECT_EQ(refund->beepCount(), 1);
        EXPECT_EQ(marks(refund).last(), QStringLiteral("현금취소:"));
    });
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("1:카드:200000:Y"), QStringLiteral("2:현금:%1:Y").arg(cash),
                                     QStringLiteral("3:카드취소:-200000:"), QStringLiteral("4:현금취소:-%1:").arg(cash)}));
    // Each payment and its cancel add up to zero, here 200000 - 200000 + cash - cash.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(APPAMT) FROM S_ADJUST")).toLongLong(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYTYPE FROM S_ADJUST WHERE PAYSEQ = 4")).toString(), QStringLiteral("미발행"));
}

TEST_F(RefundScreen, AForcedCancellationAsksFirstAndStoresTheCardLineAlone)
{
    onRefund([&](frmReturn05* refund, frmReturn*) {
        QTest::mouseClick(refund->optReturn[2], Qt::LeftButton);
        const int card = rowOf(refund, QStringLiteral("카드"));
        // Kept before the cancel, to be compared later with APPSORNO of the cancel row. Grid rows
        // start at 1 and lines() at 0, hence card - 1.
        const QString appNo = refund->lines().at(card - 1).row.text(paycol::AppNo);

        // The card company refuses the cancel: the line stays marked and active.
        qputenv("QUELMO_VANSIM_ANSWER", "refuse");
        refund->SP2_Click(1, card);
        qunsetenv("QUELMO_VANSIM_ANSWER");
        EXPECT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(marks(refund), (QStringList{QStringLiteral("카드:환불"), QStringLiteral("현금:환불")}));
        // The cancel buttons below are clicked without choosing a line again, so the refused line
        // has to stay the active one.
        EXPECT_EQ(refund->SP2->activeRow(), card);

        sink.clear();
        // The answer is queued before the click, because the question comes up while the click is
        // being handled. No must leave the two payment rows as they were.
        sink.answer({RecordingSink::No});
        QTest::mouseClick(refund->cmdCancel[1], Qt::LeftButton);
        EXPECT_EQ(sink.numbers(), QList<int>{8087});
        EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);

        sink.clear();
        sink.answer({RecordingSink::Yes});
        // The other button asks the same question, and Yes stores the cancel.
        QTest::mouseClick(refund->cmdCancel[2], Qt::LeftButton);
        EXPECT_EQ(sink.numbers(), QList<int>{8087});
        EXPECT_EQ(marks(refund), (QStringList{QStringLiteral("카드:"), QStringLiteral("현금:환불"), QStringLiteral("카드취소:")}));
        // The card company is not called: no approval number of its own, the card's kind kept.
        EXPECT_EQ(column(QStringLiteral("SELECT PAYNAME || '|' || COALESCE(PAYTYPE, '') || '|' || COALESCE(PAYINFONO, '') || '|'"
                                        " || COALESCE(APPNO, '') || '|' || APPSORNO || '|' || CAST(APPAMT AS VARCHAR(12))"
                                        " FROM S_ADJUST WHERE PAYSEQ = 3")),
                  QStringList{QStringLiteral("카드취소|%1|||%2|-200000").arg(refund->lines().at(card - 1).row.text(paycol::PayType), appNo)});
        // The flag and two eight-digit dates are joined without COALESCE, so a NULL in any of the
        // three would fail the comparison.
        EXPECT_EQ(scalar(QStringLiteral("SELECT CANCELGB || APPSORDT || CANCELDT FROM S_ADJUST WHERE PAYSEQ = 1")).toString(),
                  QStringLiteral("Y2026121520261215"));
        // Nothing completed while the cash is still to refund, and the exits still work.
        EXPECT_FALSE(refund->cmdReturnEnd->isVisible());
        EXPECT_TRUE(refund->cmdExit->isVisible());
    });
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 3);
}

TEST_F(RefundScreen, AReceiptIdentityIsTypedFormattedAndCheckedBeforeTheCardLayerCancelsIt)
{
    // Changed before the window opens, so the cash line is loaded as one with a receipt and a
    // click on it asks for the identity.
    exec(QStringLiteral("UPDATE S_ADJUST SET PAYTYPE = '소득공제', APPGITA = '0', APPNO = '44445555' WHERE PAYNAME = '현금'"));
    onRefund([&](frmReturn05* refund, frmReturn*) {
        QTest::mouseClick(refund->optReturn[3], Qt::LeftButton);
        const int cashRow = rowOf(refund, QStringLiteral("현금"));
        // A letter O among the digits, nothing at all, and thirteen digits. Each is refused with
        // the same message, closes the entry frame and stores nothing.
        for (const char* typed : {"010-12O4-5678", "", "0101234567890"}) {
            SCOPED_TRACE(typed);
            sink.clear();
            refund->SP2_Click(1, cashRow);
            ASSERT_TRUE(refund->Frame7->isVisible());
            EXPECT_EQ(refund->lblCashGubun->text(), QStringLiteral("전화번호"));
            // A refused entry must not be carried over into the next attempt.
            EXPECT_TRUE(refund->txtCashNo->text().isEmpty());
            refund->txtCashNo->setText(QString::fromUtf8(typed));
            QTest::keyClick(refund->txtCashNo, Qt::Key_Return);
            EXPECT_FALSE(refund->Frame7->isVisible());
            EXPECT_EQ(sink.numbers(), QList<int>{8052});
            EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
        }

        // Typed as digits, shown grouped; a Seoul number stops at twelve characters.
        sink.clear();
        refund->SP2_Click(1, cashRow);
        // Sent key by key, so the grouping works as it would for a cashier. Ten digits and two
        // hyphens make twelve characters, and the extra 9 adds nothing.
        QTest::keyClicks(refund->txtCashNo, QStringLiteral("0212345678"));
        EXPECT_EQ(refund->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        QTest::keyClick(refund->txtCashNo, Qt::Key_9);
        EXPECT_EQ(refund->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        QTest::keyClick(refund->txtCashNo, Qt::Key_Return);
        // The hyphens are for display only; the approval gets the bare digits.
        EXPECT_EQ(refund->run().approval().identity, QStringLiteral("0212345678"));
        EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
        EXPECT_EQ(marks(refund).last(), QStringLiteral("현금취소:"));
    });
    EXPECT_EQ(column(QStringLiteral("SELECT PAYNAME || '|' || COALESCE(PAYTYPE, '') || '|' || APPSORNO FROM S_ADJUST WHERE PAYSEQ = 3")),
              QStringList{QStringLiteral("현금취소|소득공제|44445555")});
    // The typed phone number must not turn up in the logged SQL text.
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%0212345678%'")).toLongLong(), 0);
}

TEST_F(RefundScreen, BothLinesRefundedCompleteTheReturnPrintItsReceiptAndTheSaleIsSoldAgain)
{
    onRefund([&](frmReturn05* refund, frmReturn* lookup) {
        QTest::mouseClick(refund->optReturn[0], Qt::LeftButton);
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("카드")));
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("현금")));
        EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
        // Refunding the last open line completes the return by itself: the order gets its cancel
        // date and S_RETURN its rows, with no further button.
        EXPECT_FALSE(scalar(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).isNull());
        EXPECT_EQ(count(QStringLiteral("S_RETURN")), 2);
        EXPECT_FALSE(refund->Frame2->isVisible());
        EXPECT_TRUE(refund->cmdReSale->isVisible());
        EXPECT_TRUE(refund->cmdReturnEnd->isVisible());
        // The lookup shows its list again.
        EXPECT_FALSE(lookup->detailLoaded());
        EXPECT_GE(lookup->GRPSP1->MaxRows(), 1);

        QFile receipt(receiptPath());
        ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
        const QByteArray printed = receipt.readAll();
        // The receipt file holds CP949 bytes, so each text is encoded before it is searched for.
        for (const QString& part : {QStringLiteral("카드취소"), QStringLiteral("현금취소"), QStringLiteral("O'Neil")})
            EXPECT_TRUE(printed.contains(cp949::encode(part))) << qPrintable(part);

        // The resale also closes both windows, which the final check for a remaining modal window
        // confirms.
        QTest::mouseClick(refund->cmdReSale, Qt::LeftButton);
    });
    // A new open order of the business date with the sale's lines, on the sale screen.
    EXPECT_EQ(session.order.ordSeq, QStringLiteral("002"));
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDSEQ = '002'")), 2);
    EXPECT_EQ(sale->SP1->MaxRows(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(RefundScreen, AReturnWhoseCompletionFailedIsCompletedByTheEndButtonAndOnlyThenOffersTheResale)
{
    // With the table renamed, completing the return fails in the database, while both refunds can
    // still be stored.
    exec(QStringLiteral("ALTER TABLE S_RETURN RENAME TO S_RETURN_AWAY"));
    onRefund([&](frmReturn05* refund, frmReturn*) {
        QTest::mouseClick(refund->optReturn[0], Qt::LeftButton);
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("카드")));
        refund->SP2_Click(1, rowOf(refund, QStringLiteral("현금")));
        EXPECT_FALSE(sink.shown.isEmpty());
        EXPECT_FALSE(refund->cmdReSale->isVisible());
    });
    // Every line is offset and stored; the order is not returned.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(APPAMT) FROM S_ADJUST")).toLongLong(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).isNull());
    // Put back before the next visit, which has to complete the return for real.
    exec(QStringLiteral("ALTER TABLE S_RETURN_AWAY RENAME TO S_RETURN"));
    sink.clear();

    onRefund([&](frmReturn05* refund, frmReturn*) {
        EXPECT_FALSE(refund->Frame2->isVisible());
        EXPECT_TRUE(refund->cmdReturnEnd->isVisible());
        // Re-selling an order not recorded as returned would count its goods twice.
        EXPECT_FALSE(refund->cmdReSale->isVisible());
        // The end button makes up for the failed completion and closes the window, so onRefund
        // finds nothing left to close there.
        QTest::mouseClick(refund->cmdReturnEnd, Qt::LeftButton);
        EXPECT_FALSE(refund->isVisible());
    });
    EXPECT_FALSE(scalar(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).isNull());
    // Two rows, the same as for a return completed at the first attempt.
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 2);

    // A third visit loads the order as returned, and only now is the resale offered.
    onRefund([&](frmReturn05* refund, frmReturn*) { EXPECT_TRUE(refund->cmdReSale->isVisible()); });
}
